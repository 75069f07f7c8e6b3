;(function () {
  // Runs in the application's own script world, which the page cannot
  // reach: when the engine brings this document back from its back/forward
  // cache, it tells the native side which invoke key the document's request
  // script holds, so that the key is accepted again while it is shown.
  const invokeKey = __TEMPLATE_invoke_key__
  window.addEventListener('pageshow', function (event) {
    if (event.persisted) window.webkit.messageHandlers['__WIRE_DocumentRestoredHandler__'].postMessage(invokeKey)
  })
})()
