// Requests to the bridge's scheme whose bodies the engine holds as blobs,
// each with the right invoke key: from whatever document or worker runs this
// file (self is a window or a worker's global). The native side never reads
// a request's body, so each is answered as a request without one: the access
// answer of the command in its URL. Settles with one outcome each.
self.lexoraBodyRequests = async function (send, key) {
  const url = 'ipc://localhost/plugin%3Awindow%7Cstart_dragging'
  const headers = (contentType) => {
    const fields = { '__WIRE_CallbackHeader__': '1', '__WIRE_ErrorHeader__': '2', '__WIRE_InvokeKeyHeader__': key }
    if (contentType) fields['Content-Type'] = contentType
    return fields
  }
  const form = () => { const body = new FormData(); body.append('file', new Blob(['{}']), 'a.json'); return body }
  const kinds = [
    ['a Blob, untyped', () => new Blob(['{}']), 'application/json'],
    ['a Blob typed JSON', () => new Blob(['{}'], { type: 'application/json' }), 'application/json'],
    ['a Blob typed octet-stream', () => new Blob([new Uint8Array([1, 2, 3])], { type: 'application/octet-stream' }),
      'application/octet-stream'],
    ['a Blob with no content type at all', () => new Blob(['raw']), null],
    ['an empty Blob', () => new Blob([]), 'application/json'],
    ['a 2 MB Blob', () => new Blob([new Uint8Array(2e6)]), 'application/octet-stream'],
    ['a 10 MB Blob', () => new Blob([new Uint8Array(1e7)]), 'application/json'],
    ['a File', () => new File(['{}'], 'a.json', { type: 'application/json' }), 'application/json'],
    ['FormData with a Blob, typed JSON', form, 'application/json']
  ]
  const results = []
  const settle = async (label, sending) => {
    try {
      const response = await sending
      results.push({ label: label, status: response.status, veska: response.headers.get('__WIRE_ResponseHeader__'),
        text: (await response.text()).slice(0, 200) })
    } catch (error) {
      results.push({ label: label, status: 0, veska: null, text: String(error).slice(0, 200) })
    }
  }
  for (const [label, body, contentType] of kinds)
    await settle(label, send(url, { method: 'POST', headers: headers(contentType), body: body() }))
  await settle('new Request(...) with a Blob',
    send(new Request(url, { method: 'POST', headers: headers('application/json'), body: new Blob(['{}']) })))
  return results
}
