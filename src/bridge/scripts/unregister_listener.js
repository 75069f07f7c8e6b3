{
  const tables = window.__WIRE_ListenersObject__ || {}
  const listeners = tables[event]
  if (listeners && listeners[eventId]) {
    window.__WIRE_Internals__.unregisterCallback(listeners[eventId].handlerId)
  }
}
