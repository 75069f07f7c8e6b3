Object.defineProperty(window, '__WIRE_EventPluginInternals__', {
  value: { unregisterListener: __RAW_unregister_listener_function__ }
})
