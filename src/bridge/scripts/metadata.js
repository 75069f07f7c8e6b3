;(function () {
  Object.defineProperty(window.__WIRE_Internals__, 'metadata', {
    value: {
      currentWindow: { label: __TEMPLATE_current_window_label__ },
      currentWebview: { label: __TEMPLATE_current_webview_label__ }
    }
  })
})()
