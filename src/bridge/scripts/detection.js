Object.defineProperty(window, 'isVeska', { value: true })
if (!window.__VESKA_INTERNALS__) {
  Object.defineProperty(window, '__VESKA_INTERNALS__', { value: { plugins: {} } })
}
