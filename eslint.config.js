// The page, its tests and the build's tools. Formatting is Prettier's
// (scripts/format); these rules find faults, not style.
import js from '@eslint/js'
import prettier from 'eslint-config-prettier'
import vue from 'eslint-plugin-vue'
import globals from 'globals'

export default [
  { ignores: ['build/', 'dist/', 'node_modules/', 'web/public/'] },
  js.configs.recommended,
  ...vue.configs['flat/recommended'],
  {
    languageOptions: { ecmaVersion: 'latest', sourceType: 'module', globals: { ...globals.browser } },
    rules: {
      'no-unused-vars': ['error', { argsIgnorePattern: '^_', varsIgnorePattern: '^_' }],
      // The component names are the page's contract (HACKING.md).
      'vue/multi-word-component-names': 'off',
      // A failure's text carries its cause already; the error objects stay
      // as callers and tests know them.
      'preserve-caught-error': 'off',
      // The one v-html shows our own picture markup of a formula.
      'vue/no-v-html': 'off',
    },
  },
  // Run by Node: the build's tools, the configs and every test runner.
  {
    files: ['tools/**', 'tests/**', '*.config.js'],
    languageOptions: { globals: { ...globals.node } },
  },
  // The shell's scripts run in the page's document, in a world of their own.
  {
    files: ['src/shell/scripts/*.js'],
    languageOptions: { sourceType: 'script', globals: { APP_REGION_MARK: 'readonly' } },
  },
  prettier,
]
