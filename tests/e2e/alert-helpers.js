// The page's alerts stand in the shell's own dialog over window main; a test
// meets them as a user does, on the screen and with the keyboard.
import { run, until } from './helpers.js'

const visibleWindows = async (app) =>
  (await run('xdotool', ['search', '--onlyvisible', '--pid', String(app.pid())]).catch(() => ({ stdout: '' }))).stdout
    .split('\n')
    .filter(Boolean)

// The X window that is transient for another of the program's: the dialog.
async function dialogWindow(app) {
  for (const id of await visibleWindows(app)) {
    const { stdout } = await run('xprop', ['-id', id, 'WM_TRANSIENT_FOR'])
    const parent = stdout.match(/window id # (0x[0-9a-f]+)/)
    if (parent) return { id, parent: Number(parent[1]) }
  }
  return null
}

// The open alert's window: its id, its title and the window it belongs to.
export async function alertDialog(app) {
  const dialog = await until(() => dialogWindow(app), 'the alert dialog')
  const { stdout } = await run('xdotool', ['getwindowname', dialog.id])
  return { ...dialog, title: stdout.replace(/\n$/, '') }
}

// Presses a key in the open alert (Return or Escape) and waits until it has gone.
export async function answerAlert(app, key = 'Return') {
  const { id } = await alertDialog(app)
  await run('xdotool', ['windowactivate', '--sync', id, 'key', key])
  await until(async () => !(await dialogWindow(app)), 'the alert to close')
}

// The text of the open alert as the engine holds it; Enter then closes it.
export async function takeAlert(app) {
  const text = await until(
    () =>
      app.driver
        .switchTo()
        .alert()
        .then((a) => a.getText())
        .catch(() => null),
    'an alert',
  )
  await answerAlert(app)
  return text
}
