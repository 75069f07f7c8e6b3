const osName = __TEMPLATE_os_name__
const attribute = '__WIRE_DragRegionAttribute__'

// Only the element under the pointer counts, not its ancestors.
function isDragRegion(target) {
  return (
    target !== null &&
    typeof target.hasAttribute === 'function' &&
    target.hasAttribute(attribute) &&
    target.getAttribute(attribute) !== 'false'
  )
}

// Where the last double click went down; on macOS maximizing waits for the
// matching mouse-up.
let initialX = 0
let initialY = 0

document.addEventListener('mousedown', function (e) {
  if (isDragRegion(e.target) && e.button === 0 && (e.detail === 1 || e.detail === 2)) {
    if (osName === 'macos' && e.detail === 2) {
      initialX = e.clientX
      initialY = e.clientY
      return
    }
    e.preventDefault()
    e.stopImmediatePropagation()
    const cmd = e.detail === 2 ? 'internal_toggle_maximize' : 'start_dragging'
    window.__WIRE_Internals__.invoke('plugin:window|' + cmd)
  }
})

if (osName === 'macos') {
  document.addEventListener('mouseup', function (e) {
    if (
      isDragRegion(e.target) &&
      e.button === 0 &&
      e.detail === 2 &&
      e.clientX === initialX &&
      e.clientY === initialY
    ) {
      window.__WIRE_Internals__.invoke('plugin:window|internal_toggle_maximize')
    }
  })
}
