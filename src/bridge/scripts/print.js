window.print = function () {
  return window.__WIRE_Internals__.invoke('plugin:webview|print')
}
