{
  const tables = window.__internal_unstable_listeners_object_id__ || {}
  const listeners = tables[event]
  if (listeners && listeners[eventId]) {
    window.__VESKA_INTERNALS__.unregisterCallback(listeners[eventId].handlerId)
  }
}
