window.print = function () {
  return window.__WIRE_Internals__.invoke('__WIRE_PrintCommand__')
}
