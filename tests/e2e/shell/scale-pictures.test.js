// At display scales 2 and 3 the program draws what it draws at 1, at device
// pixels: the start window, the popovers of 上下标 (03) and 函数 (08), and the
// library with the topic list of 高中化学 open, each reached with the real
// pointer. Every item box, label, tile, popover and panel stands within one
// device pixel of its place at scale 1, and the window's pictures differ in
// under 1 % of their pixels at a 10 % colour tolerance. The pictures stay in
// the artifacts as scale-<n>-<state>.png.
import { after, test } from 'node:test'
import assert from 'node:assert/strict'
import { join } from 'node:path'
import { artifacts, run, startApp, until, windowGeometry } from '../helpers.js'
import { fieldValue, fontsLoaded } from '../page-helpers.js'
import { fieldsMade, popoverState, settle } from '../palette-helpers.js'

const SCALES = ['1', '2', '3']
// A spot of the window over nothing that reacts to the pointer.
const REST = { x: 300, y: 690 }

// The boxes of what the user sees, in device pixels, by kind.
const BOXES = () => {
  const k = Number(document.body.style.zoom || 1) * devicePixelRatio
  const seen = (e) => {
    const b = e.getBoundingClientRect()
    return b.width > 0 && getComputedStyle(e).visibility !== 'hidden'
  }
  const box = (e) => {
    const b = e.getBoundingClientRect()
    return [b.left, b.top, b.width, b.height].map((v) => v * k)
  }
  const boxes = (css) => [...document.querySelectorAll(css)].filter(seen).map(box)
  const shown = (css) => [...document.querySelectorAll(css)].filter((e) => getComputedStyle(e).display !== 'none')
  return {
    items: boxes('.item-box'),
    labels: boxes('.math-name'),
    previews: boxes('.formula-fit-box'),
    tiles: shown('.el-popover')
      .flatMap((p) => [...p.querySelectorAll('.formula-template')])
      .filter(seen)
      .map(box),
    popovers: shown('.el-popover').map(box),
    panels: boxes('.poppnl-box, .custom-sub-popover, .custom-dropdown-menu-popper'),
    symbols: boxes('.symbol-box-item-button'),
    labelFont: getComputedStyle(document.querySelector('.math-name')).fontSize,
  }
}

const pictures = new Map() // scale -> state -> { file, boxes }
const apps = []
after(() => Promise.all(apps.map((app) => app.quit())))

async function moveTo(id, { x, y }, click) {
  const at = await windowGeometry(id)
  await run('xdotool', [
    'mousemove',
    '--sync',
    String(at.x + Math.round(x)),
    String(at.y + Math.round(y)),
    ...(click ? ['click', '1'] : []),
  ])
}

// The centre of the element that `find` (a script's body) returns, in device pixels.
const centre = (app, find) =>
  until(
    () =>
      app.driver.executeScript(`const e = (() => { ${find} })(); if (!e) return null
        const b = e.getBoundingClientRect(), k = Number(document.body.style.zoom || 1) * devicePixelRatio
        return b.width > 0 && { x: (b.left + b.width / 2) * k, y: (b.top + b.height / 2) * k }`),
    find,
  )

async function capture(app, id, scale, state) {
  // Fonts drawn, and two frames painted since the last change.
  await app.driver.executeAsyncScript((done) => {
    document.fonts.ready.then(() => requestAnimationFrame(() => requestAnimationFrame(() => done())))
  })
  const file = join(artifacts, `scale-${scale}-${state}.png`)
  await run('import', ['-window', id, file])
  pictures.get(scale).set(state, { file, boxes: await app.driver.executeScript(BOXES) })
}

async function popover(app, id, scale, classification) {
  await moveTo(
    id,
    await centre(app, `return document.querySelector('[data-classification-id="${classification}"]')`),
    true,
  )
  await until(async () => (await popoverState(app, classification)) === 'shown', `popover ${classification}`)
  // The pointer leaves the item, and the hover looks fade out.
  await moveTo(id, REST)
  await settle()
  await capture(app, id, scale, `popover-${classification}`)
  await moveTo(id, REST, true)
  await until(async () => (await popoverState(app, classification)) === 'hidden', `popover ${classification} closed`)
}

async function library(app, id, scale) {
  await moveTo(id, await centre(app, `return document.querySelector('[data-classification-id="01"]')`), true)
  await centre(app, `return document.querySelector('.poppnl-box')`)
  await moveTo(
    id,
    await centre(
      app,
      `return [...document.querySelectorAll('.general-formula-pop-pnl-button')].find((b) => b.textContent.trim() === '高中化学')`,
    ),
    true,
  )
  await centre(
    app,
    `const p = document.querySelector('.custom-sub-popover'); return p && getComputedStyle(p).display !== 'none' && p.querySelector('.math-button-wrapper') && p`,
  )
  // The pointer rests on the topic dropdown's trigger until its list stands, its transition over.
  await moveTo(id, await centre(app, `return document.querySelector('.custom-sub-popover .el-dropdown-link')`))
  await centre(
    app,
    `const p = document.querySelector('.custom-dropdown-menu-popper')
    return p && getComputedStyle(p).display !== 'none' && getComputedStyle(p).opacity === '1' && !p.getAnimations({ subtree: true }).length && p`,
  )
  await settle()
  await capture(app, id, scale, 'library-topics')
}

for (const scale of SCALES) {
  test(`at GDK_SCALE=${scale}: the start window, two popovers and the library's topic list`, async () => {
    const app = await startApp({ env: { GDK_SCALE: scale } })
    apps.push(app)
    const id = await app.windowId()
    await fieldValue(app)
    await fontsLoaded(app)
    await fieldsMade(app)
    pictures.set(scale, new Map())
    await moveTo(id, REST)
    await settle()
    await capture(app, id, scale, 'start')
    await popover(app, id, scale, '03')
    await popover(app, id, scale, '08')
    await library(app, id, scale)
    for (const { boxes } of pictures.get(scale).values()) assert.equal(boxes.labelFont, '12px')
    await app.quit()
  })
}

const differing = async (a, b) => {
  const { stderr } = await run('compare', ['-metric', 'AE', '-fuzz', '10%', a, b, 'null:']).catch((e) => e)
  return Number(stderr.trim())
}

for (const scale of SCALES.slice(1)) {
  test(`GDK_SCALE=${scale} draws each state as scale 1 does, box by box and pixel by pixel`, async () => {
    for (const [state, one] of pictures.get('1')) {
      const other = pictures.get(scale).get(state)
      for (const [kind, list] of Object.entries(one.boxes)) {
        if (kind === 'labelFont') continue
        assert.equal(other.boxes[kind].length, list.length, `${state}: number of ${kind}`)
        list.forEach((box, i) =>
          box.forEach((v, j) =>
            assert.ok(
              Math.abs(other.boxes[kind][i][j] - v) <= 1,
              `${state}: ${kind} ${i} at ${other.boxes[kind][i]} instead of ${box}`,
            ),
          ),
        )
      }
      const { stdout } = await run('identify', ['-format', '%w %h', other.file])
      assert.equal(stdout, '920 708', `${state}: the window's picture`)
      const share = (await differing(one.file, other.file)) / (920 * 708)
      assert.ok(share < 0.01, `${state}: ${(share * 100).toFixed(2)} % of pixels differ`)
    }
  })
}
