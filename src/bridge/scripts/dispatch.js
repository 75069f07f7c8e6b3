;(function () {
  const internals = window.__WIRE_Internals__
  const pattern = internals.__WIRE_PatternMember__.pattern
  // Only used by the isolation pattern, which this application never has.
  const isolationOrigin = __TEMPLATE_isolation_origin__

  // The pattern is frozen: the way a message goes is chosen once per
  // document. postMessage is looked up at the first message (it cannot be
  // replaced once defined).
  let postMessage = null
  const dispatch =
    pattern === 'brownfield'
      ? function (message) {
          if (postMessage === null) {
            postMessage = internals.postMessage
          }
          postMessage(message)
        }
      : function () {
          console.error('unknown bridge pattern ' + pattern + ' (isolation origin ' + isolationOrigin + ')')
        }

  Object.defineProperty(internals, 'ipc', {
    value: Object.freeze(function (message) {
      dispatch(message)
    })
  })
})()
