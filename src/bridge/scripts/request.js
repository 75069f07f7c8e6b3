;(function () {
  // The key lives only in this closure: no function the page can read
  // carries it in its text.
  const invokeKey = __TEMPLATE_invoke_key__
  const processIpcMessage = __RAW_process_ipc_message_fn__
  const osName = __TEMPLATE_os_name__
  const fetchChannelDataCommand = __TEMPLATE_fetch_channel_data_command__
  let customProtocolIpcFailed = false
  const canUseCustomProtocol = osName !== 'android'
  // The bridge object is defined once per document and can be neither
  // replaced nor deleted, and neither can the members read from it below:
  // they are looked up once, when first needed, instead of on every call.
  const internals = window.__WIRE_Internals__
  let convertFileSrc = null
  let runCallback = null
  // The payload travels in a header field, base64-encoded, never as the
  // request's body: the native side reads no body. What it carries is the
  // bytes a body of the encoded data would hold.
  const utf8 = new TextEncoder()
  const toBase64 = Uint8Array.prototype.toBase64
  const fromCharCode = String.fromCharCode
  const btoa = window.btoa
  const asciiOnly = /^[\x00-\x7f]*$/

  function base64Of(bytes) {
    if (toBase64 !== undefined) return toBase64.call(bytes)
    let text = ''
    for (let at = 0; at < bytes.length; at += 0x8000) text += fromCharCode.apply(null, bytes.subarray(at, at + 0x8000))
    return btoa(text)
  }

  // The field for the encoded data: a string as its UTF-8 bytes (text in
  // ASCII, as JSON mostly is, encoded straight from the string), a buffer
  // or a view of one as its bytes, anything else as its text; null for no
  // bytes. A view of shared memory is refused, as a request body would be.
  function payloadField(data) {
    if (data === undefined) return null
    if (!(data instanceof ArrayBuffer) && !ArrayBuffer.isView(data)) {
      const text = typeof data === 'string' ? data : String(data)
      if (text.length === 0) return null
      return asciiOnly.test(text) ? btoa(text) : base64Of(utf8.encode(text))
    }
    if (data.byteLength === 0) return null
    if (data instanceof ArrayBuffer) return base64Of(new Uint8Array(data))
    if (!(data.buffer instanceof ArrayBuffer)) throw new TypeError('a payload in shared memory cannot be sent')
    return base64Of(new Uint8Array(data.buffer, data.byteOffset, data.byteLength))
  }

  // Reads the answer by its content type (the part before the first comma).
  function readBody(response) {
    const type = response.headers.get('content-type') || ''
    const comma = type.indexOf(',')
    switch (comma < 0 ? type : type.slice(0, comma)) {
      case 'application/json':
        return response.json()
      case 'text/plain':
        return response.text()
      default:
        return response.arrayBuffer()
    }
  }

  function sendIpcMessage(message) {
    const cmd = message.cmd
    const callback = message.callback
    const error = message.error
    const payload = message.payload
    const options = message.options

    if (!customProtocolIpcFailed && (canUseCustomProtocol || cmd === fetchChannelDataCommand)) {
      if (convertFileSrc === null) {
        convertFileSrc = internals.convertFileSrc
        runCallback = internals.runCallback
      }
      const encoded = processIpcMessage(payload)
      // A payload that cannot be sent fails as the fetch would have.
      let data = null
      let unsendable = null
      try {
        data = payloadField(encoded.data)
      } catch (e) {
        unsendable = e
      }
      const extra = options && options.headers
      let headers
      if (extra) {
        headers = new Headers(extra)
        headers.set('Content-Type', encoded.contentType)
        headers.set('__WIRE_CallbackHeader__', callback)
        headers.set('__WIRE_ErrorHeader__', error)
        headers.set('__WIRE_InvokeKeyHeader__', invokeKey)
        if (data === null) headers.delete('__WIRE_PayloadHeader__')
        else headers.set('__WIRE_PayloadHeader__', data)
      } else {
        // Without headers of the caller's the fields fit in a plain record,
        // which fetch reads into the same header list, in the same order.
        headers = {
          'Content-Type': encoded.contentType,
          '__WIRE_CallbackHeader__': callback,
          '__WIRE_ErrorHeader__': error,
          '__WIRE_InvokeKeyHeader__': invokeKey
        }
        if (data !== null) headers['__WIRE_PayloadHeader__'] = data
      }
      const sent = unsendable === null
        ? fetch(convertFileSrc(cmd, '__WIRE_IpcScheme__'), { method: 'POST', headers: headers })
        : Promise.reject(unsendable)

      // The answer's id is kept aside while its body is read: one promise
      // step fewer per call than a step that carries both.
      let callbackId = error
      sent
        .then(function (response) {
          callbackId = response.headers.get('__WIRE_ResponseHeader__') === 'ok' ? callback : error
          return readBody(response)
        })
        .then(
          function (value) {
            runCallback(callbackId, value)
          },
          function (e) {
            console.warn('IPC custom protocol failed, Veska will now use the postMessage interface instead', e)
            customProtocolIpcFailed = true
            sendIpcMessage(message)
          }
        )
    } else {
      const { data } = processIpcMessage({
        cmd: cmd,
        callback: callback,
        error: error,
        options: Object.assign({}, options, { customProtocolIpcBlocked: customProtocolIpcFailed }),
        payload: payload,
        '__WIRE_InvokeKeyMember__': invokeKey
      })
      window['__WIRE_MessageChannel__'].postMessage(data)
    }
  }

  Object.defineProperty(internals, 'postMessage', { value: sendIpcMessage })
})()
