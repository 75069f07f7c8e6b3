Object.defineProperty(window, '__WIRE_DetectionFlag__', { value: true })
if (!window.__WIRE_Internals__) {
  Object.defineProperty(window, '__WIRE_Internals__', { value: { plugins: {} } })
}
