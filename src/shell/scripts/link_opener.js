// The link opener's page script. A primary click without Meta or Alt, not
// already prevented, on a link that would open a new window (target
// "_blank", or Ctrl or Shift held) and leads to another origin with one of
// the schemes below, is taken over: the page stays, and the address goes to
// the system's default handler. Every other click is left alone.
// Runs in the shell's own script world, so the page cannot replace it.
;(() => {
  const SCHEMES = new Set(['http:', 'https:', 'mailto:', 'tel:'])

  function linkOnPath(event) {
    return event.composedPath().find((node) => node.localName === 'a')
  }

  function addressOf(link) {
    // SVG links carry their address as an animated string.
    const href = typeof link.href === 'string' ? link.href : link.href?.baseVal
    if (!href) return null
    try {
      return new URL(href, document.baseURI)
    } catch {
      return null
    }
  }

  function takesOver(event) {
    if (event.button !== 0 || event.metaKey || event.altKey || event.defaultPrevented) return null
    const link = linkOnPath(event)
    if (!link) return null
    const target = link.getAttribute('target')
    if (target !== '_blank' && !event.ctrlKey && !event.shiftKey) return null
    const address = addressOf(link)
    if (!address || address.origin === location.origin || !SCHEMES.has(address.protocol)) return null
    return address.href
  }

  window.addEventListener('click', (event) => {
    const url = takesOver(event)
    if (!url) return
    event.preventDefault()
    const message = JSON.stringify({ cmd: 'plugin:opener|open_url', args: { url } })
    window.webkit.messageHandlers.quillary.postMessage(message).then((text) => {
      const reply = JSON.parse(text)
      if (Object.hasOwn(reply, 'err')) console.error('link opener:', reply.err)
    })
  })
})()
