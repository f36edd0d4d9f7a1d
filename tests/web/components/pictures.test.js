// @vitest-environment jsdom
// The pictures that stand in for library components at start-up copy the
// libraries' markup: an upgrade that changes it has to fail here.
import { readFileSync } from 'node:fs'
import { resolve } from 'node:path'
import { ElButton, ElDropdown } from 'element-plus'
import { expect, test } from 'vitest'
import { createApp, h, nextTick } from 'vue'
import ButtonPicture from '../../../web/src/components/ButtonPicture.js'
import DropdownPicture from '../../../web/src/components/DropdownPicture.js'
import ReadOnlyField from '../../../web/src/components/ReadOnlyField.vue'
import { fieldPicture } from '../../../web/src/preview/fieldPicture.js'

async function rendered(component, props, slot) {
  const root = document.createElement('div')
  document.body.append(root)
  const app = createApp({ render: () => h(component, props, slot) })
  app.mount(root)
  await nextTick()
  const html = root.innerHTML
  app.unmount()
  root.remove()
  return html
}

// Scoped-style attributes and comments are the page's own, not the library's.
const bare = (html) => html.replace(/ data-v-[\w-]+=""/g, '').replace(/<!--.*?-->/g, '')

test('the button picture is the markup of a plain Element Plus button', async () => {
  const slot = () => [h('i', 'x')]
  const picture = await rendered(ButtonPicture, { class: 'symbol-box-item-button' }, slot)
  const library = await rendered(ElButton, { class: 'symbol-box-item-button' }, slot)
  expect(bare(picture)).toBe(bare(library))
})

// The ids tie the trigger to the list the library makes with it, which the
// picture has not.
const withoutIds = (html) => html.replace(/ (id|aria-controls)="el-id-[\d-]+"/g, '')

test('the dropdown picture is the markup of a closed Element Plus dropdown around its trigger', async () => {
  const slots = { default: () => [h('span', { class: 'el-dropdown-link' }, ['基础数学 ', h('i', 'v')])] }
  const picture = await rendered(DropdownPicture, {}, slots)
  const library = await rendered(ElDropdown, {}, { ...slots, dropdown: () => [h('ul', 'the list')] })
  expect(picture).toContain('el-dropdown-link')
  expect(withoutIds(bare(picture))).toBe(withoutIds(bare(library)))
})

// The read-only field draws its shadow tree from its own markup and style
// sheet (paths from the repository's root, where the tests run); the
// picture repeats the container and content parts' layout.
const library = readFileSync(resolve('node_modules/mathlive/mathlive.mjs'), 'utf8')
const component = readFileSync(resolve('web/src/components/ReadOnlyField.vue'), 'utf8')
const declarations = (css, selector) => {
  const body = css.match(new RegExp(`^\\${selector} \\{\\n([^}]*)\\}`, 'm'))?.[1] ?? ''
  return body
    .replace(/\/\*[\s\S]*?\*\//g, '')
    .split(';')
    .map((d) => d.trim())
    .filter(Boolean)
}

test.each([
  { part: 'container', picture: '.field-picture-container', field: '.ML__container' },
  { part: 'content', picture: '.field-picture-content', field: '.ML__content' },
])("the field picture lays out like the field's $part part", ({ part, picture, field }) => {
  expect(library).toContain(`part=${part} class=${field.slice(1)}`)
  const copied = declarations(component, picture)
  expect(copied.length).toBeGreaterThan(3)
  expect(declarations(library, field)).toEqual(expect.arrayContaining(copied))
})

test('the field picture holds the markup of the formula the field shows', async () => {
  const picture = await rendered(ReadOnlyField, { latex: '\\pm', live: false })
  const holder = document.createElement('div')
  holder.innerHTML = picture
  expect(
    holder.querySelector('.field-picture > span > .field-picture-container > .field-picture-content').innerHTML,
  ).toBe(fieldPicture('\\pm'))
})
