// The program started for the inspector (the profiles of its start), and
// the page's settled state they wait for.
import { spawn } from 'node:child_process'
import { makeHome, sleep } from '../../e2e/helpers.js'

export const FORMULA = 'x = \\frac{-b \\pm \\sqrt{b^2 - 4ac}}{2a}'

// The page is settled when the field shows its formula in its fonts and
// the bar has its items and every symbol button drawn (as the palette
// benchmark's frame comparison sees it).
export const SETTLED = `(() => {
  const f = document.getElementById('demo-field')
  const loaded = (style, family) => [...document.fonts].some((face) => face.family === family && face.style === style && face.weight === '400' && face.status === 'loaded')
  const drawn = (b) => b.querySelector('.ML__latex') || b.querySelector('math-field')?.shadowRoot?.querySelector('.ML__latex')
  const buttons = [...document.querySelectorAll('.symbol-box-item-button')]
  return f?.value === ${JSON.stringify(FORMULA)} && loaded('normal', 'KaTeX_Main') && loaded('italic', 'KaTeX_Math') &&
    document.querySelectorAll('.formula-classifications .item-box').length > 1 && buttons.length > 0 && buttons.every(drawn)
})()`

let nextPort = 9400 + (process.pid % 500)

/** The program, its inspector's HTTP server on a port of its own:
 * { child, port, stop() }. */
export function startProgram(env = {}) {
  const port = nextPort++
  const home = makeHome()
  const child = spawn(process.env.QUILLARY_BINARY, [], {
    env: {
      PATH: process.env.PATH,
      DISPLAY: process.env.DISPLAY,
      NO_AT_BRIDGE: '1',
      DBUS_SESSION_BUS_ADDRESS: 'disabled:',
      ...home.env,
      WEBKIT_INSPECTOR_HTTP_SERVER: `127.0.0.1:${port}`,
      ...env,
    },
    stdio: ['ignore', 'ignore', 'pipe'],
  })
  return { child, port, stop: () => child.kill('SIGKILL') }
}

/** Resolves once the page of an inspector connection is settled. */
export async function untilSettled(page) {
  for (;;) {
    const { result } = await page.send('Runtime.evaluate', { expression: SETTLED, returnByValue: true })
    if (result.value) return
    await sleep(20)
  }
}
