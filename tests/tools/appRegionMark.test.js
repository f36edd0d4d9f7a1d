import { fileURLToPath, URL } from 'node:url'
import { preprocessCSS, resolveConfig } from 'vite'
import { beforeAll, describe, expect, test } from 'vitest'

// Through the page's own build configuration, as its style sheets go.
let config
beforeAll(async () => {
  config = await resolveConfig({ configFile: fileURLToPath(new URL('../../vite.config.js', import.meta.url)) }, 'build')
})
const built = async (css) => (await preprocessCSS(css, '/page.css', config)).code.replace(/\s+/g, ' ').trim()

describe('the app-region mark', () => {
  test.each([
    [
      'drag',
      '.bar { width: 100%; -webkit-app-region: drag; }',
      '.bar { width: 100%; -webkit-app-region: drag; --quillary-app-region: drag; }',
    ],
    ['no-drag', '.b{-webkit-app-region:no-drag}', '.b{-webkit-app-region:no-drag;--quillary-app-region:no-drag}'],
    [
      'inside a media rule',
      '@media (min-width: 1px) { .a { -webkit-app-region: drag } }',
      '@media (min-width: 1px) { .a { -webkit-app-region: drag; --quillary-app-region: drag } }',
    ],
    [
      'already marked',
      '.a { -webkit-app-region: drag; --quillary-app-region: drag }',
      '.a { -webkit-app-region: drag; --quillary-app-region: drag }',
    ],
    ['no region', '.a { color: red }', '.a { color: red }'],
  ])('%s', async (_, css, expected) => {
    expect(await built(css)).toBe(expected)
  })
})
