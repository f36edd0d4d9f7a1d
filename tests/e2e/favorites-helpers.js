// What the favourites tests share: the favourites file of an app's HOME and
// the naming dialog.
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs'
import { dirname, join } from 'node:path'
import { until, webdriver } from './helpers.js'
import { press } from './page-helpers.js'

export function favoritesFile(env) {
  return join(env.XDG_CONFIG_HOME, 'Varnelle', 'favorite.json')
}

export function readFavorites(env) {
  const file = favoritesFile(env)
  return existsSync(file) ? readFileSync(file, 'utf8') : null
}

export function writeFavorites(env, text) {
  const file = favoritesFile(env)
  mkdirSync(dirname(file), { recursive: true })
  writeFileSync(file, text)
}

// The file's text for a list, as the program writes it.
export function pretty(records) {
  if (records.length === 0) return '[]'
  const entries = records.map(
    ({ name, latex }) => `  {\n    "name": ${JSON.stringify(name)},\n    "latex": ${JSON.stringify(latex)}\n  }`,
  )
  return `[\n${entries.join(',\n')}\n]`
}

export function dialogShown(app) {
  return app.driver.executeScript(`const overlay = document.querySelector('.el-dialog')?.closest('.el-overlay')
    return !!overlay && getComputedStyle(overlay).display !== 'none'`)
}

export async function openDialog(app) {
  await press(app, '.favorite-button')
  await until(() => dialogShown(app), 'the naming dialog')
  // Past the opening transition, so that clicks land where they aim.
  await until(
    () => app.driver.executeScript(`return !document.querySelector('.dialog-fade-enter-active')`),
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
  return app.driver.executeScript(`const input = document.querySelector('.el-dialog input')
    return { value: input.value, placeholder: input.placeholder, maxLength: input.maxLength }`)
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
