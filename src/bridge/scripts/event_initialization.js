;(function () {
  Object.defineProperty(window, '__WIRE_ListenersFunction__', {
    value: function (eventData, ids) {
      const tables = window.__WIRE_ListenersObject__
      const listeners = (tables && tables[eventData.event]) || []
      for (const id of ids) {
        const listener = listeners[id]
        if (listener) {
          eventData.id = id
          window.__WIRE_Internals__.runCallback(listener.handlerId, eventData)
        }
      }
    }
  })
})()
