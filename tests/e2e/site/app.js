// The course page's own behaviour.
(function () {
  const line = document.getElementById('desktop-line')
  if (window.__WIRE_DetectionFlag__ === true) {
    line.textContent = 'Desktop app detected'
    line.classList.add('detected')
  }

  const video = document.getElementById('lecture-video')
  const state = document.getElementById('lecture-state')
  video.addEventListener('playing', () => { state.textContent = 'The lecture is playing' })
  video.addEventListener('error', () => { state.textContent = 'The lecture could not be played' })

  document.getElementById('upload').addEventListener('change', (event) => {
    const files = Array.from(event.target.files).map(file => file.name)
    document.getElementById('upload-state').textContent = files.length ? 'Chosen: ' + files.join(', ') : 'No file chosen yet'
  })

  document.getElementById('print').addEventListener('click', () => {
    const out = document.getElementById('print-state')
    Promise.resolve(window.print()).then(
      () => { out.textContent = 'Sent to the printer' },
      (error) => { out.textContent = 'Printing is not available: ' + error })
  })
})()
