window.print = function () {
  return window.__VESKA_INTERNALS__.invoke('plugin:webview|print')
}
