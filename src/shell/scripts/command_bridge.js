// Carries the page's calls to the command handler and its answers back.
// The handler lives in the shell's own script world, and only the top frame
// gets this script, so no other frame can reach the handler: a subframe's
// scripts run in its page world, and one of another origin (a sandboxed
// frame has an opaque one) cannot send events to the top document.
// Only text passes between script worlds, so a call is a "quillary-call"
// event on the document whose detail is "<id> <message>"; this script
// cancels it to say it took it, and answers with one "quillary-reply" event
// whose detail is "<id> <reply>".
;(() => {
  if (location.protocol !== 'quillary:' || location.host !== 'localhost') return
  const handler = window.webkit.messageHandlers.quillary

  document.addEventListener('quillary-call', (event) => {
    const { detail } = event
    const at = typeof detail === 'string' ? detail.indexOf(' ') : -1
    if (at < 0) return
    event.preventDefault()
    const id = detail.slice(0, at)
    const answer = (text) => document.dispatchEvent(new CustomEvent('quillary-reply', { detail: `${id} ${text}` }))
    handler.postMessage(detail.slice(at + 1)).then(answer, (error) => answer(JSON.stringify({ err: `${error}` })))
  })
})()
