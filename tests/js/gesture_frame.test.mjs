// The script a backend runs at each press to tell whether it landed inside a
// child frame, as the web view's configuration carries it.

import { test } from 'node:test'
import assert from 'node:assert/strict'
import vm from 'node:vm'

import { renderedScripts } from './harness.mjs'

function element(tagName, shadowRoot = null) {
  return { tagName, shadowRoot }
}

function landsInFrame({ atPoint = null, focused = null }, x, y) {
  const asked = []
  const context = vm.createContext({
    document: {
      elementFromPoint: (px, py) => {
        asked.push([px, py])
        return atPoint
      },
      activeElement: focused
    }
  })
  const check = vm.runInContext(renderedScripts().gestureFrame, context)
  return { inFrame: check(x, y), asked }
}

test('a press on a frame, or on the page itself', () => {
  const cases = [
    ['an iframe', element('IFRAME'), true],
    ['a frame', element('FRAME'), true],
    ['an object', element('OBJECT'), true],
    ['an embed', element('EMBED'), true],
    ['a link of the page', element('A'), false],
    ['nothing', null, false],
    ['an iframe in an open shadow root',
      element('DIV', { elementFromPoint: () => element('IFRAME'), activeElement: null }), true],
    ['a link in an open shadow root',
      element('DIV', { elementFromPoint: () => element('A'), activeElement: null }), false]
  ]
  for (const [what, atPoint, expected] of cases) {
    const { inFrame, asked } = landsInFrame({ atPoint }, 12.5, 40)
    assert.equal(inFrame, expected, what)
    assert.deepEqual(asked, [[12.5, 40]], what)
  }
})

test('a key press: the focused element decides', () => {
  assert.equal(landsInFrame({ focused: element('IFRAME') }, null, null).inFrame, true)
  assert.equal(landsInFrame({ focused: element('BUTTON') }, null, null).inFrame, false)
  const { asked } = landsInFrame({ focused: element('BODY'), atPoint: element('IFRAME') }, null, null)
  assert.deepEqual(asked, [], 'no point is looked at for a key')
})
