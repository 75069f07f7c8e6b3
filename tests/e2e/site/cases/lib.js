// Shared by the test pages: reports go to the site's server, which the test
// runner reads. The fetch used here is taken before any page wraps its own.
(function () {
  const send = window.fetch.bind(window)
  const reportUrl = 'https://localhost:8443/report'

  window.lexoraReport = function (name, data) {
    const body = JSON.stringify(Object.assign({ name: name, page: location.href }, data || {}))
    return send(reportUrl, { method: 'POST', mode: 'no-cors', body: body, headers: { 'Content-Type': 'text/plain' } })
  }

  // A report posted right before the page navigates away: a fetch still
  // waiting for its connection is cancelled when the document goes, a beacon
  // is sent even so. Throws when the engine refuses to queue it.
  window.lexoraReportBeforeLeaving = function (name, data) {
    const body = JSON.stringify(Object.assign({ name: name, page: location.href }, data || {}))
    if (!navigator.sendBeacon(reportUrl, body)) throw new Error('the report ' + name + ' could not be queued')
  }

  // Settles with what a promise did, never throws.
  window.lexoraOutcome = function (promise, milliseconds) {
    const settled = Promise.resolve(promise).then(
      function (value) { return { state: 'resolved', value: value } },
      function (error) {
        return { state: 'rejected', value: typeof error === 'string' ? error : String(error), type: typeof error }
      })
    if (!milliseconds) return settled
    return Promise.race([settled, new Promise(function (resolve) {
      setTimeout(function () { resolve({ state: 'pending' }) }, milliseconds)
    })])
  }

  // The runner moves the pointer to a known point of the window; the page
  // reports where that point lies in its viewport, which tells the runner
  // where the viewport starts.
  let calibrated = false
  document.addEventListener('mousemove', function (event) {
    if (calibrated) return
    calibrated = true
    window.lexoraReport('pointer', { x: event.clientX, y: event.clientY })
  })

  // Each named check is a function returning [ok, detail] (or a promise of it).
  window.lexoraChecks = async function (group, checks) {
    const results = []
    for (const [name, run] of checks) {
      let outcome
      try {
        outcome = await run()
      } catch (error) {
        outcome = [false, 'threw ' + String(error)]
      }
      results.push({ check: name, ok: !!outcome[0], detail: outcome[1] === undefined ? null : outcome[1] })
    }
    await window.lexoraReport(group, { results: results })
    const list = document.getElementById('results')
    if (list) {
      for (const result of results) {
        const item = document.createElement('li')
        item.textContent = (result.ok ? 'ok ' : 'FAILED ') + result.check + ': ' + JSON.stringify(result.detail)
        list.appendChild(item)
      }
    }
    return results
  }
})()
