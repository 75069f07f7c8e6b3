// Callback ids stay unique among the callbacks still registered, however the
// random source falls.

import { test } from 'node:test'
import assert from 'node:assert/strict'

import { loadedPage, wire } from './harness.mjs'

const W = wire()

// A random source that gives the listed values in turn.
function drawing(page, values) {
  page.context.crypto = {
    getRandomValues: (array) => {
      array[0] = values.shift()
      return array
    }
  }
}

test('an id still in use is never handed out again', () => {
  const page = loadedPage()
  const internals = page.window[W.Internals]
  drawing(page, [5, 5, 5, 9, 9, 11])
  const seen = []
  const first = internals.transformCallback((d) => seen.push(['first', d]), true)
  const second = internals.transformCallback((d) => seen.push(['second', d]), true)
  const third = internals.transformCallback((d) => seen.push(['third', d]), true)
  assert.deepEqual([first, second, third], [5, 9, 11])
  assert.equal(internals.callbacks.size, 3)
  internals.runCallback(second, 'b')
  internals.runCallback(first, 'a')
  internals.runCallback(third, 'c')
  assert.deepEqual(seen, [['second', 'b'], ['first', 'a'], ['third', 'c']])
  assert.equal(page.warnings.length, 0)
})

test('an id is handed out again once its callback is gone', () => {
  const page = loadedPage()
  const internals = page.window[W.Internals]
  drawing(page, [7, 7])
  const first = internals.transformCallback(() => {}, true)
  internals.runCallback(first, null)
  const second = internals.transformCallback(() => {}, true)
  assert.equal(first, 7)
  assert.equal(second, 7)
})

test('two pending invokes whose ids collide each get their own answer', async () => {
  const page = loadedPage()
  const internals = page.window[W.Internals]
  // invoke draws a success id, then an error id: the second invoke's draws
  // repeat the first one's.
  drawing(page, [1, 2, 1, 2, 3, 4])
  const answers = []
  page.respond = ({ init }) => {
    const headers = new Headers(init.headers)
    const error = headers.get(W.ErrorHeader)
    answers.push(headers.get(W.CallbackHeader) + '/' + error)
    return Promise.resolve(new Response(JSON.stringify('for ' + error),
      { status: 200, headers: { [W.ResponseHeader]: 'error', 'Content-Type': 'application/json' } }))
  }
  const outcomes = await Promise.allSettled([internals.invoke('one'), internals.invoke('two')])
  assert.deepEqual(answers, ['1/2', '3/4'])
  assert.deepEqual(outcomes.map((o) => o.reason), ['for 2', 'for 4'])
})
