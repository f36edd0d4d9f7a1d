// The editor's simplified Chinese table has no texts for its Insert submenu.
const INSERT_MENU_TEXTS = {
  'menu.insert': '插入',
  'menu.insert.abs': '绝对值',
  'menu.insert.argument': '幅角',
  'menu.insert.conjugate': '共轭',
  'menu.insert.derivative': '导数',
  'menu.insert.nth-derivative': 'n阶导数',
  'menu.insert.heading-calculus': '微积分',
  'menu.insert.heading-complex-numbers': '复数',
  'menu.insert.imaginary-part': '虚部',
  'menu.insert.integral': '积分',
  'menu.insert.log-base': '以a为底的对数',
  'menu.insert.modulus': '模',
  'menu.insert.nth-root': 'n次根',
  'menu.insert.product': '乘积',
  'menu.insert.real-part': '实部',
  'menu.insert.sum': '求和',
}

// The library's own texts of three matrix entries contradict what they do:
// "add row above" runs addRowBefore but read "在后面添加行", "add row below"
// read "在前面添加行", and "add column after" carried a stray "r".
const MATRIX_MENU_TEXTS = {
  'menu.array.add row above': '在上方添加行',
  'menu.array.add row below': '在下方添加行',
  'menu.array.add column after': '在后面添加列',
}

function setLocale(locale = 'zh-cn') {
  const element = globalThis.window?.MathfieldElement
  if (!element) return
  Object.assign(element.strings['zh-cn'], INSERT_MENU_TEXTS, MATRIX_MENU_TEXTS)
  element.locale = locale
}

export default { setLocale }
