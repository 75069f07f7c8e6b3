// window.ipc: hands one string to the web view's "ipc" script message handler.
Object.defineProperty(window, 'ipc', {
  value: Object.freeze({
    postMessage: function (s) {
      window.webkit.messageHandlers.ipc.postMessage(s)
    }
  })
})
