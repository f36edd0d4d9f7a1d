// Finds the parts of the page marked with -webkit-app-region and tells the
// shell where they are, so that a press there moves the window.
// WebKitGTK does not implement the property: its style parser drops it, so
// neither the page's CSSOM nor the computed style shows it. The page's built
// style sheets carry each mark again as a custom property, which the parser
// keeps; the text of a style element and of a style attribute, which no build
// has seen, is renamed here and parsed again.
// Runs in the shell's own script world; the page cannot post regions.
;(() => {
  const PROPERTY = /-webkit-app-region(\s*):/gi
  const MARK = APP_REGION_MARK // set by the shell from app_region_mark.json
  const VALUES = new Set(['drag', 'no-drag'])
  const marked = new WeakMap() // style sheet -> [{selector, value}]

  function parse(text) {
    const sheet = new CSSStyleSheet()
    sheet.replaceSync(text.replace(PROPERTY, `${MARK}$1:`))
    return sheet
  }

  function collect(rules, out) {
    for (const rule of rules) {
      if (rule.media && !matchMedia(rule.media.mediaText).matches) continue
      const value = rule.style?.getPropertyValue(MARK).trim()
      if (rule.selectorText && VALUES.has(value)) out.push({ selector: rule.selectorText, value })
      if (rule.cssRules) collect(rule.cssRules, out)
    }
    return out
  }

  function rulesOf(sheet) {
    if (!marked.has(sheet)) {
      const style = sheet.ownerNode?.localName === 'style'
      marked.set(sheet, collect(style ? parse(sheet.ownerNode.textContent).cssRules : sheet.cssRules, []))
    }
    return marked.get(sheet)
  }

  function inlineMarks() {
    const probe = document.createElement('div')
    return [...document.querySelectorAll('[style*="app-region"]')].flatMap((element) => {
      probe.style.cssText = element.getAttribute('style').replace(PROPERTY, `${MARK}$1:`)
      const value = probe.style.getPropertyValue(MARK).trim()
      return VALUES.has(value) ? [{ elements: [element], value }] : []
    })
  }

  // The engine gives an element's rectangle in its own zoomed space (the
  // page sets a zoom on its body); the shell needs viewport pixels.
  function zoomOf(element) {
    let zoom = 1
    for (let e = element; e; e = e.parentElement) zoom *= parseFloat(getComputedStyle(e).zoom) || 1
    return zoom
  }

  function rectsOf(elements) {
    return elements.flatMap((element) => {
      const r = element.getBoundingClientRect()
      const z = zoomOf(element)
      return r.width > 0 && r.height > 0 ? [[r.x * z, r.y * z, r.width * z, r.height * z]] : []
    })
  }

  function select(selector) {
    try {
      return [...document.querySelectorAll(selector)]
    } catch {
      return []
    }
  }

  let last = ''
  function report() {
    const rules = [...document.styleSheets].flatMap(rulesOf)
    const marks = [...rules.map(({ selector, value }) => ({ elements: select(selector), value })), ...inlineMarks()]
    const regions = { drag: [], noDrag: [] }
    for (const { elements, value } of marks) regions[value === 'drag' ? 'drag' : 'noDrag'].push(...rectsOf(elements))
    const message = JSON.stringify(regions)
    if (message === last) return
    last = message
    window.webkit.messageHandlers.quillaryDragRegions.postMessage(message)
  }

  let scheduled = false
  function schedule() {
    if (scheduled) return
    scheduled = true
    requestAnimationFrame(() => {
      scheduled = false
      report()
    })
  }

  new MutationObserver(schedule).observe(document, { childList: true, subtree: true, attributes: true })
  new ResizeObserver(schedule).observe(document.documentElement)
  for (const type of ['DOMContentLoaded', 'load', 'resize']) window.addEventListener(type, schedule)
  window.addEventListener('scroll', schedule, { capture: true, passive: true })
})()
