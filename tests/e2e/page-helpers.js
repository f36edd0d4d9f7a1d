// What the page tests share: reading the editor and pressing the page's
// buttons.
import { actOnFresh, isStale, makeHome, run, startApp, until, windowGeometry } from './helpers.js'

export const DEFAULT_FORMULA = 'x = \\frac{-b \\pm \\sqrt{b^2 - 4ac}}{2a}'

// The editor field once it shows a formula: its value.
export function fieldValue(app) {
  return until(() => app.driver.executeScript(() => document.getElementById('demo-field')?.value), 'the formula')
}

export function confirmLabel(app) {
  return app.driver.executeScript(() => document.querySelector('.custom-btn')?.textContent.trim())
}

// Clicks a page element; the click may close the window before the driver
// has its answer.
export function press(app, css) {
  return actOnFresh(
    () => app.driver.findElement({ css }).catch(() => null),
    (element) =>
      element.click().catch((error) => {
        if (isStale(error)) throw error
      }),
    css,
  )
}

// The formula drawn: the editor's fonts have arrived (until then its glyphs
// are blank) and a frame has been painted with them.
export function fontsLoaded(app) {
  // Nothing returned: the driver would take a returned promise as the answer.
  return app.driver.executeAsyncScript((done) => {
    Promise.all([document.fonts.load('30px KaTeX_Main'), document.fonts.load('italic 30px KaTeX_Math')]).then(() =>
      requestAnimationFrame(() => requestAnimationFrame(() => done(true))),
    )
  })
}

// The text of the newest toast of a kind (success, warning, error) once it
// has faded in.
export function toast(app, kind) {
  return until(
    () =>
      app.driver.executeScript((a0) => {
        const all = document.querySelectorAll('.el-message--' + a0)
        const t = all[all.length - 1]
        return t && getComputedStyle(t).opacity === '1' && t.textContent.trim()
      }, kind),
    `a ${kind} toast`,
  )
}

// Runs `body` with an app whose field shows its formula in drawn fonts; the
// app ends afterwards whatever happened.
export async function withApp(args, body, home = makeHome()) {
  const app = await startApp({ home, args })
  try {
    await fieldValue(app)
    await fontsLoaded(app)
    await body(app)
  } finally {
    await app.quit()
  }
}

// A click of the pointer, through X, at the middle of the element that the
// page expression `find` gives: at any display scale, under the page zoom.
export async function pointerClick(app, find, ...args) {
  const { x, y } = await windowGeometry(await app.windowId())
  const at = await until(
    () =>
      app.driver.executeScript(
        `const e = (${find})(...arguments); if (!e) return null
        const r = e.getBoundingClientRect(), k = Number(document.body.style.zoom) * devicePixelRatio
        return [(r.left + r.width / 2) * k, (r.top + r.height / 2) * k]`,
        ...args,
      ),
    'an element to click',
  )
  await run('xdotool', [
    'mousemove',
    '--sync',
    String(x + Math.round(at[0])),
    String(y + Math.round(at[1])),
    'click',
    '1',
  ])
}
