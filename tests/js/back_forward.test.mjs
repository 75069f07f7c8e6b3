// The script the back and forward mouse buttons evaluate, as the application
// renders it for a release of the back button.

import { test } from 'node:test'
import assert from 'node:assert/strict'
import vm from 'node:vm'

import { renderedScripts } from './harness.mjs'

function pageFor({ prevent }) {
  const page = { calls: [], dispatched: [] }
  class MouseEvent {
    constructor(type, init) {
      Object.assign(this, init)
      this.type = type
      this.defaultPrevented = false
    }
  }
  const target = {
    dispatchEvent: (event) => {
      page.dispatched.push(event)
      if (prevent) event.defaultPrevented = true
    }
  }
  const context = vm.createContext({
    MouseEvent,
    screenX: 200,
    screenY: 100,
    history: { back: () => page.calls.push('back'), forward: () => page.calls.push('forward') },
    document: {
      elementFromPoint: (x, y) => {
        page.calls.push(`elementFromPoint ${x} ${y}`)
        return target
      }
    }
  })
  vm.runInContext('var window = globalThis', context)
  page.run = () => vm.runInContext(renderedScripts().backForwardRelease, context)
  return page
}

test('a release of the back button dispatches the event at the click point, then goes back', () => {
  const page = pageFor({ prevent: false })
  page.run()
  assert.deepEqual(page.calls, ['elementFromPoint 40 0', 'back'])
  assert.equal(page.dispatched.length, 1)
  const event = page.dispatched[0]
  assert.equal(event.type, 'mouseup')
  assert.equal(event.button, 3)
  assert.equal(event.buttons, 8)
  assert.equal(event.detail, 2)
  for (const name of ['x', 'clientX', 'layerX', 'pageX']) assert.equal(event[name], 40, name)
  for (const name of ['y', 'clientY', 'layerY', 'pageY']) assert.equal(event[name], 0, name)
  assert.equal(event.screenX, 240)
  assert.equal(event.screenY, 100)
  assert.deepEqual([event.ctrlKey, event.metaKey, event.shiftKey, event.altKey], [true, false, true, false])
  assert.deepEqual([event.bubbles, event.cancelable, event.composed, event.cancelBubble], [true, true, true, false])
})

test('a release whose default the page prevented stays in place', () => {
  const page = pageFor({ prevent: true })
  page.run()
  assert.deepEqual(page.calls, ['elementFromPoint 40 0'])
})
