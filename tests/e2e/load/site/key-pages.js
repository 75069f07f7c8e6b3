// Shared by the pages that use their invoke key: the key of this document,
// read off the bridge's own request (as any page can), and the answer to one
// refused command through invoke.
window.lexoraKeyPages = (function () {
  const realFetch = window.fetch.bind(window)
  let key = null
  window.fetch = function (input, init) {
    if (String(input).startsWith('ipc:') && init && init.headers)
      key = new Headers(init.headers).get('__WIRE_InvokeKeyHeader__')
    return realFetch(input, init)
  }
  return {
    realFetch: realFetch,
    // This document's own invoke, and the key it carried.
    async ownInvoke() {
      const outcome = await lexoraOutcome(window.__WIRE_Internals__.invoke('plugin:window|start_dragging'), 5000)
      return { outcome: outcome, key: key }
    },
    navigationType() {
      const entry = performance.getEntriesByType('navigation')[0]
      return entry ? entry.type : 'unknown'
    }
  }
})()
