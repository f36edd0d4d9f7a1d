// What the favourites tests share: the favourites file of an app's HOME and
// the naming dialog.
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs'
import { dirname, join } from 'node:path'
import { actOnFresh, fontsReady, until, webdriver } from './helpers.js'
import { press } from './page-helpers.js'

export function favoritesFile(env) {
  return join(env.XDG_CONFIG_HOME, 'Varnelle', 'favorite.json')
}

export function readFavorites(env) {
  const file = favoritesFile(env)
  return existsSync(file) ? readFileSync(file, 'utf8') : null
}

// How many favourites the file holds; 0 when it is missing or unreadable.
function storedCount(env) {
  try {
    const list = JSON.parse(readFavorites(env))
    return Array.isArray(list) ? list.length : 0
  } catch {
    return 0
  }
}

export function writeFavorites(env, text) {
  const file = favoritesFile(env)
  mkdirSync(dirname(file), { recursive: true })
  writeFileSync(file, text)
}

// Three favourites to start from.
export const three = [
  { name: '一', latex: 'a^2+b^2=c^2' },
  { name: '二', latex: '\\frac{1}{2}' },
  { name: '三', latex: '\\sqrt{x}' },
]

// The file's text for a list, as the program writes it.
export function pretty(records) {
  if (records.length === 0) return '[]'
  const entries = records.map(
    ({ name, latex }) => `  {\n    "name": ${JSON.stringify(name)},\n    "latex": ${JSON.stringify(latex)}\n  }`,
  )
  return `[\n${entries.join(',\n')}\n]`
}

export function dialogShown(app) {
  return app.driver.executeScript(() => {
    const overlay = document.querySelector('.el-dialog')?.closest('.el-overlay')
    return !!overlay && getComputedStyle(overlay).display !== 'none'
  })
}

export async function openDialog(app) {
  await press(app, '.favorite-button')
  await until(() => dialogShown(app), 'the naming dialog')
  // Past the opening transition, so that clicks land where they aim.
  await until(
    () => app.driver.executeScript(() => !document.querySelector('.dialog-fade-enter-active')),
    'the dialog to settle',
  )
}

export async function closedDialog(app) {
  await until(async () => !(await dialogShown(app)), 'the dialog to close')
}

export async function typeName(app, text) {
  const input = await app.driver.findElement({ css: '.el-dialog input' })
  await input.clear()
  if (text) await input.sendKeys(text)
}

export function nameField(app) {
  return app.driver.executeScript(() => {
    const input = document.querySelector('.el-dialog input')
    return { value: input.value, placeholder: input.placeholder, maxLength: input.maxLength }
  })
}

export const confirmDialog = (app) => press(app, '.el-dialog__footer .el-button--primary')

// Names the current formula through the dialog and waits for the dialog to go.
export async function addFavorite(app, name) {
  await openDialog(app)
  await typeName(app, name)
  await confirmDialog(app)
  await closedDialog(app)
}

export const { Key } = webdriver

// The favourites popover as the user sees it: whether it is shown, and its
// entries with their names, previews' markup and scales, or its empty text.
const POPOVER = `const popovers = [...document.querySelectorAll('.el-popover')]
  const popover = popovers.find((p) => p.querySelector('.favorite-items') ||
    p.querySelector('.el-empty__description')?.textContent.trim() === '暂无收藏公式')`

export function popover(app) {
  return app.driver.executeScript(`${POPOVER}
    if (!popover) return null
    return {
      shown: getComputedStyle(popover).display !== 'none',
      settled: getComputedStyle(popover).opacity === '1',
      width: popover.offsetWidth,
      empty: popover.querySelector('.el-empty__description')?.textContent.trim() ?? null,
      entries: [...popover.querySelectorAll('.favorite-item')].map((item) => {
        const title = item.querySelector('.favorite-title')
        const holder = item.querySelector('.fav-math-wrapper')
        return { name: title.textContent, elements: title.children.length, markup: holder.innerHTML,
          transform: holder.style.transform }
      }),
    }`)
}

// Clicks the favourites item in the palette bar and waits for the popover.
export async function openPopover(app) {
  await actOnFresh(
    () =>
      app.driver.executeScript(() =>
        [...document.querySelectorAll('.item-box')].find(
          (box) => box.querySelector('.math-name')?.textContent === '收藏',
        ),
      ),
    (item) => item.click(),
    'the favourites item',
  )
  // Faded in: until then a click outside it does not reach the popover. The
  // page reads the list once it is drawn: a file with favourites shows them
  // once they have arrived.
  const listed = storedCount(app.env) > 0
  await until(async () => {
    const shown = await popover(app)
    return shown?.settled && (!listed || shown.entries.length > 0)
  }, 'the favourites popover')
  await previewsDrawn(app)
}

// Every holder filled and fitted, the fonts of the markup arrived.
export function previewsDrawn(app) {
  return until(async () => {
    const shown = await popover(app)
    return shown.entries.every((entry) => entry.markup && entry.transform)
  }, 'the previews').then(() => app.driver.executeAsyncScript(fontsReady))
}

// Clicks the preview button or the delete button of entry `index`.
export function clickEntry(app, index, part) {
  return actOnFresh(
    () =>
      app.driver.executeScript(
        `${POPOVER}
        return popover.querySelectorAll('.favorite-item')[arguments[0]]?.querySelector(arguments[1])`,
        index,
        part,
      ),
    (button) => button.click(),
    `entry ${index} ${part}`,
  )
}
