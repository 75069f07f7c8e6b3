// Requests whose bodies the engine holds as blobs (a Blob, an empty Blob, a
// FormData holding a Blob), to both of the application's schemes, without a
// key, with a guessed one, and (given the key) a form with the right one.
// (Every kind of such body with the right key is in request-bodies.js.)
// Settles with one outcome each.
window.lexoraBlobRequests = async function (send, key) {
  const bodies = {
    blob: () => new Blob(['a']),
    'empty blob': () => new Blob([]),
    'form with a blob': () => { const form = new FormData(); form.append('file', new Blob(['a']), 'a.txt'); return form },
  }
  const keys = { 'no key': null, 'a guessed key': 'guessed-key-guessed-' }
  const requests = []
  for (const [bodyName, body] of Object.entries(bodies)) {
    for (const [keyName, value] of Object.entries(keys)) {
      const headers = { '__WIRE_CallbackHeader__': '1', '__WIRE_ErrorHeader__': '2' }
      if (value !== null) headers['__WIRE_InvokeKeyHeader__'] = value
      requests.push({ label: 'ipc, ' + bodyName + ', ' + keyName, url: 'ipc://localhost/greet', headers: headers, body: body })
    }
    requests.push({ label: 'veska, ' + bodyName, url: 'veska://localhost/x', headers: {}, body: body })
  }
  if (key !== null) {
    requests.push({ label: 'ipc, form with a blob, the right key', url: 'ipc://localhost/greet',
      headers: { '__WIRE_CallbackHeader__': '1', '__WIRE_ErrorHeader__': '2', '__WIRE_InvokeKeyHeader__': key }, body: bodies['form with a blob'] })
  }
  const results = []
  for (const request of requests) {
    try {
      const response = await send(request.url, { method: 'POST', headers: request.headers, body: request.body() })
      results.push({ label: request.label, status: response.status, text: (await response.text()).slice(0, 200) })
    } catch (error) {
      results.push({ label: request.label, status: 0, text: String(error).slice(0, 200) })
    }
  }
  return results
}
