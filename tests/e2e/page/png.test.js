// The PNG export, reached through the page's export object: a picture of the
// formula at twice its size on a transparent background, on the desktop.
import { test } from 'node:test'
import assert from 'node:assert/strict'
import { copyFileSync, mkdirSync, readdirSync } from 'node:fs'
import { join } from 'node:path'
import { artifacts, makeHome, run, startApp } from '../helpers.js'
import { fieldValue, fontsLoaded } from '../page-helpers.js'
import { takeAlert } from '../alert-helpers.js'
import { fieldsMade } from '../palette-helpers.js'

const UUID_V4 = '[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}'

// ImageMagick's figures of a picture.
async function measure(file, format, operations = []) {
  const { stdout } = await run('convert', [file, ...operations, '-format', format, 'info:'])
  return stdout
}

test('generatePng saves a transparent picture of the formula at twice its measured size', async () => {
  const home = makeHome()
  const desktop = join(home.home, 'Desktop')
  mkdirSync(desktop)
  const app = await startApp({ home, args: ['latex', '\\frac{a+b}{c} = \\sqrt{x^2}'] })
  try {
    await fieldValue(app)
    await fontsLoaded(app)
    // The palette adds its popovers to the body while the page is idle.
    await fieldsMade(app)
    const children = () => app.driver.executeScript(() => document.body.children.length)
    const before = await children()
    // The render element's box as the export measures it.
    await app.driver.executeScript(() => {
      const measure = Element.prototype.getBoundingClientRect
      window.measured = []
      Element.prototype.getBoundingClientRect = function () {
        const box = measure.call(this)
        if (this.style?.zIndex === '10001') window.measured.push({ width: box.width, height: box.height })
        return box
      }
      window.formulaExport.generatePng()
    })
    const alert = await takeAlert(app)
    const [box] = await app.driver.executeScript(() => window.measured)

    const files = readdirSync(desktop)
    assert.equal(files.length, 1)
    assert.match(files[0], new RegExp(`^formula_${UUID_V4}\\.png$`))
    const path = join(desktop, files[0])
    assert.equal(alert, `PNG文件已成功生成！\nPNG文件已保存到: ${path}`)
    assert.equal(app.stdout(), `PNG文件已成功保存到: ${path}\n`)
    assert.equal(await children(), before, 'the wrapper is gone')
    copyFileSync(path, join(artifacts, 'png-export.png'))

    assert.equal(await measure(path, '%m %wx%h'), `PNG ${Math.floor(box.width * 2)}x${Math.floor(box.height * 2)}`)
    for (const corner of ['0,0', `${Math.floor(box.width * 2) - 1},${Math.floor(box.height * 2) - 1}`]) {
      assert.equal(await measure(path, `%[fx:p{${corner}}.a]`), '0', `corner ${corner} transparent`)
    }
    const ink = Number(await measure(path, '%[fx:mean]', ['-alpha', 'extract']))
    assert.ok(ink > 0.01 && ink < 0.5, `share of ink ${ink}`)
    // Inside the 20 px padding (40 px at scale 2) nothing is drawn.
    assert.equal(await measure(path, '%[fx:maxima]', ['-alpha', 'extract', '-crop', '40x40+0+0', '+repage']), '0')
    // The ink is black.
    assert.equal(await measure(path, '%[fx:maxima]', ['-channel', 'RGB', '-separate', '-append']), '0')
  } finally {
    await app.quit()
  }
})

test('a blank field asks for a formula and saves nothing', async () => {
  const home = makeHome()
  const desktop = join(home.home, 'Desktop')
  mkdirSync(desktop)
  const app = await startApp({ home })
  try {
    await fieldValue(app)
    await app.driver.executeScript(() => {
      document.getElementById('demo-field').executeCommand('deleteAll')
    })
    await app.driver.executeScript(() => {
      window.formulaExport.generatePng()
    })
    assert.equal(await takeAlert(app), '请输入LaTeX公式')
    assert.deepEqual(readdirSync(desktop), [])
    assert.equal(app.stdout(), '')
  } finally {
    await app.quit()
  }
})
