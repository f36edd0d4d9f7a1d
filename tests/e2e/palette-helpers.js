// What the palette tests share: real pointer moves and clicks through the
// driver's actions, the state of popovers and panels, and a field that
// records what the page inserts into it.
import { readFileSync } from 'node:fs'
import { actOnFresh, sleep, until } from './helpers.js'

// Moves the pointer onto an element (its centre) and clicks there, as a user
// would; without `click`, only hovers.
export async function pointer(app, element, { click = true } = {}) {
  // The row is wider than the bar: an item beyond its visible part is
  // scrolled to first.
  await app.driver.executeScript((a0) => {
    a0.scrollIntoView({ block: 'nearest', inline: 'nearest' })
  }, element)
  const actions = app.driver.actions({ async: true }).move({ origin: element })
  await (click ? actions.click() : actions).perform()
}

export function clickCss(app, css) {
  return actOnFresh(
    () => app.driver.findElement({ css }).catch(() => null),
    (element) => pointer(app, element),
    css,
  )
}

// The popover of a classification item: shown (faded in), hidden (gone) or
// between. The item box names it in aria-describedby while it is open; the
// name is kept for the closing.
export function popoverState(app, id) {
  return app.driver.executeScript((a0) => {
    const id = a0
    const box = document.querySelector('[data-classification-id="' + id + '"]')
    window.popovers ??= {}
    window.popovers[id] = box.getAttribute('aria-describedby') ?? window.popovers[id]
    const popper = window.popovers[id] && document.getElementById(window.popovers[id])
    if (!popper || getComputedStyle(popper).display === 'none') return 'hidden'
    return getComputedStyle(popper).opacity === '1' ? 'shown' : 'fading'
  }, id)
}

export const waitPopover = (app, id, state) =>
  until(async () => (await popoverState(app, id)) === state, `popover ${id} ${state}`)

// Puts `before|after` into the editor field with the caret between them and
// wraps the field's insert so that the test sees each call.
export async function armField(app, before = 'a', after = 'b') {
  await app.driver.executeScript(
    (before, after) => {
      const field = document.getElementById('demo-field')
      field.value = before + after
      field.position = before.length
      window.inserted = []
      if (!field.recording) {
        const insert = field.insert.bind(field)
        field.insert = (text, options) => {
          window.inserted.push([text, options])
          return insert(text, options)
        }
        field.recording = true
      }
    },
    before,
    after,
  )
}

// What was inserted, the field's value, and whether the caret stands
// collapsed just before the last atom (the `after` text of armField).
export function fieldAfterInsert(app) {
  return app.driver.executeScript(() => {
    const field = document.getElementById('demo-field')
    return {
      inserted: window.inserted,
      value: field.value,
      focused: field.hasFocus(),
      caretBeforeLast: field.selectionIsCollapsed && field.position === field.lastOffset - 1,
    }
  })
}

export const INSERT_OPTIONS = { focus: true, scrollIntoView: true, selectionMode: 'after' }

// A pause longer than a popover's 200 ms hide delay and its fade.
export const settle = () => sleep(500)

// A palette data file as the program ships it.
export const shipped = (file) =>
  JSON.parse(readFileSync(new URL(`../../web/public/formulaData/${file}`, import.meta.url), 'utf8'))

// The palette shows pictures of its formulas first and makes the read-only
// fields in their place while the page is idle: resolves once the popovers'
// tiles and the first symbol category's buttons all hold their fields.
const TILES = shipped('formulaClassificationData.json').reduce(
  (sum, record) => sum + (record.dataList ?? []).reduce((n, sub) => n + sub.list.length, 0),
  0,
)
const SYMBOLS = shipped('symbolData_generated.json')[0].groups.reduce((sum, group) => sum + group.items.length, 0)
// A busy machine may take much longer than a user's, hence the long wait.
export const fieldsMade = (app, { tiles = TILES, symbols = SYMBOLS } = {}) =>
  until(
    () =>
      app.driver.executeScript(
        (a0, a1) => {
          return (
            !document.querySelector('.field-picture') &&
            document.querySelectorAll('.formula-template math-field').length === a0 &&
            document.querySelectorAll('.symbol-box-item-button math-field').length === a1
          )
        },
        tiles,
        symbols,
      ),
    "the palette's read-only fields",
    60000,
  )
