// The script a backend runs in every frame to hear of the first focus of an
// editable field (it then loads the spell-checking dictionaries), as the web
// view's configuration carries it.

import { test } from 'node:test'
import assert from 'node:assert/strict'
import vm from 'node:vm'

import { renderedScripts, wire } from './harness.mjs'

// A document with the script run in it; focus(target) dispatches a focusin
// the way the engine does, through the window's capture listeners.
function page({ designMode = 'off', handler = true } = {}) {
  const posts = []
  const listeners = []
  const context = {
    addEventListener: (type, listener, capture) => listeners.push({ type, listener, capture })
  }
  context.window = context
  if (handler) {
    context.webkit = {
      messageHandlers: { [wire().EditableFocusHandler]: { postMessage: (body) => posts.push(body) } }
    }
  }
  vm.createContext(context)
  vm.runInContext(renderedScripts().editableFocus, context)
  const ownerDocument = { designMode }
  return {
    posts,
    listeners,
    focus (target) {
      for (const { type, listener } of listeners) {
        if (type === 'focusin') listener({ target: target && { ownerDocument, ...target } })
      }
    }
  }
}

test('it listens for focusin on the window, in the capture phase', () => {
  const { listeners } = page()
  assert.deepEqual(listeners.map(({ type, capture }) => [type, capture]), [['focusin', true]])
})

test('an editable field posts once; anything else posts nothing', () => {
  const cases = [
    ['a text area', { localName: 'textarea' }, true],
    ['a text field', { localName: 'input', type: 'text' }, true],
    ['a search field', { localName: 'input', type: 'search' }, true],
    ['editable content', { localName: 'div', isContentEditable: true }, true],
    ['a check box', { localName: 'input', type: 'checkbox' }, false],
    ['a password field', { localName: 'input', type: 'password' }, false],
    ['a button', { localName: 'button' }, false],
    ['a link', { localName: 'a' }, false],
    ['nothing', null, false]
  ]
  for (const [what, target, posts] of cases) {
    const view = page()
    view.focus(target)
    assert.deepEqual(view.posts, posts ? [0] : [], what)
  }
})

test('a document in design mode counts as editable', () => {
  const view = page({ designMode: 'on' })
  view.focus({ localName: 'body' })
  assert.deepEqual(view.posts, [0])
})

test('only the first editable focus of a document posts', () => {
  const view = page()
  view.focus({ localName: 'a' })
  view.focus({ localName: 'textarea' })
  view.focus({ localName: 'input', type: 'text' })
  view.focus({ localName: 'div', isContentEditable: true })
  assert.deepEqual(view.posts, [0])
})

test('without its message handler it posts nothing and throws nothing', () => {
  const view = page({ handler: false })
  assert.doesNotThrow(() => view.focus({ localName: 'textarea' }))
  assert.deepEqual(view.posts, [])
})

test('the handler is the wire name, filled in at build time', () => {
  const script = renderedScripts().editableFocus
  assert.ok(!script.includes('__WIRE_'), 'no placeholder is left')
  assert.ok(script.includes(`handlers.${wire().EditableFocusHandler}.postMessage(0)`))
})
