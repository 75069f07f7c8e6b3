;(function () {
  const pattern = window.__VESKA_INTERNALS__.__VESKA_PATTERN__.pattern
  // Only used by the isolation pattern, which this application never has.
  const isolationOrigin = __TEMPLATE_isolation_origin__

  Object.defineProperty(window.__VESKA_INTERNALS__, 'ipc', {
    value: Object.freeze(function (message) {
      switch (pattern) {
        case 'brownfield':
          window.__VESKA_INTERNALS__.postMessage(message)
          break
        default:
          console.error('unknown bridge pattern ' + pattern + ' (isolation origin ' + isolationOrigin + ')')
      }
    })
  })
})()
