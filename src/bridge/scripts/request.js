;(function () {
  // The key lives only in this closure: no function the page can read
  // carries it in its text.
  const __VESKA_INVOKE_KEY__ = __TEMPLATE_invoke_key__
  const processIpcMessage = __RAW_process_ipc_message_fn__
  const osName = __TEMPLATE_os_name__
  const fetchChannelDataCommand = __TEMPLATE_fetch_channel_data_command__
  let customProtocolIpcFailed = false
  const canUseCustomProtocol = osName !== 'android'

  function sendIpcMessage(message) {
    const { cmd, callback, error, payload, options } = message

    if (!customProtocolIpcFailed && (canUseCustomProtocol || cmd === fetchChannelDataCommand)) {
      const { contentType, data } = processIpcMessage(payload)
      const headers = new Headers((options && options.headers) || {})
      headers.set('Content-Type', contentType)
      headers.set('Veska-Callback', callback)
      headers.set('Veska-Error', error)
      headers.set('Veska-Invoke-Key', __VESKA_INVOKE_KEY__)

      fetch(window.__VESKA_INTERNALS__.convertFileSrc(cmd, 'ipc'), {
        method: 'POST',
        body: data,
        headers: headers
      })
        .then(function (response) {
          const callbackId = response.headers.get('Veska-Response') === 'ok' ? callback : error
          const type = (response.headers.get('content-type') || '').split(',')[0]
          let body
          switch (type) {
            case 'application/json':
              body = response.json()
              break
            case 'text/plain':
              body = response.text()
              break
            default:
              body = response.arrayBuffer()
          }
          return body.then(function (value) {
            return [callbackId, value]
          })
        })
        .then(
          function (answer) {
            window.__VESKA_INTERNALS__.runCallback(answer[0], answer[1])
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
        __VESKA_INVOKE_KEY__: __VESKA_INVOKE_KEY__
      })
      window.ipc.postMessage(data)
    }
  }

  Object.defineProperty(window.__VESKA_INTERNALS__, 'postMessage', { value: sendIpcMessage })
})()
