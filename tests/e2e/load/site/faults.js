// Shared by the fault pages: requests over both ways of the bridge that the
// native side answers, sent without waiting for the answers.
(function () {
  const bridge = window.__WIRE_Internals__
  let key = null
  const realFetch = window.fetch
  window.fetch = function (input, init) {
    if (key === null && String(input).startsWith('ipc:') && init && init.headers) {
      key = new Headers(init.headers).get('__WIRE_InvokeKeyHeader__')
    }
    return realFetch.call(window, input, init)
  }

  window.lexoraFaults = {
    // Settles once the bridge's own invoke has shown the key.
    ready: function () { return lexoraOutcome(bridge.invoke('greet'), 5000) },
    // Sends one request each way (and one with a wrong key each way); calls
    // answered() for each answer that comes.
    burst: function (answered) {
      const pair = function () {
        const ok = bridge.transformCallback(function () { answered() }, true)
        const error = bridge.transformCallback(function () { answered() }, true)
        return { callback: ok, error: error }
      }
      let ids = pair()
      bridge.postMessage({ cmd: 'plugin:window|start_dragging', callback: ids.callback, error: ids.error, payload: {} })
      ids = pair()
      window.webkit.messageHandlers.ipc.postMessage(JSON.stringify({ cmd: 'greet', callback: ids.callback, error: ids.error,
        payload: {}, options: null, __WIRE_InvokeKeyMember__: key }))
      realFetch.call(window, 'ipc://localhost/greet', { method: 'POST',
        headers: { 'Content-Type': 'application/json', '__WIRE_InvokeKeyHeader__': 'aaaaaaaaaaaaaaaaaaaa', '__WIRE_CallbackHeader__': '1', '__WIRE_ErrorHeader__': '2' },
        body: '{}' }).catch(function () {})
      window.webkit.messageHandlers.ipc.postMessage(JSON.stringify({ cmd: 'greet', callback: 1, error: 2, payload: {},
        __WIRE_InvokeKeyMember__: 'aaaaaaaaaaaaaaaaaaaa' }))
      return 4
    }
  }
})()
