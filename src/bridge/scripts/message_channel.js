// window.ipc: hands one string to the web view's "ipc" script message handler
// (both names are filled in from the wire names).
Object.defineProperty(window, '__WIRE_MessageChannel__', {
  value: Object.freeze({
    postMessage: function (s) {
      window.webkit.messageHandlers['__WIRE_MessageHandler__'].postMessage(s)
    }
  })
})
