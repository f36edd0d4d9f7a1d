import { commands } from '../native/commands.js'
import { formulaToExport } from './formulaToExport.js'
import { failureText } from '../text/failureText.js'

// Set in this order on the element that is rasterised.
export const RENDER_STYLE = [
  ['position', 'absolute'],
  ['left', '50%'],
  ['top', '50%'],
  ['transform', 'translate(-50%, -50%)'],
  ['visibility', 'visible'],
  ['font-size', '24px'],
  ['font-family', 'KaTeX_Main, Times New Roman, serif'],
  ['color', 'black'],
  ['background-color', 'transparent'],
  ['padding', '20px'],
  ['width', 'auto'],
  ['height', 'auto'],
  ['display', 'inline-block'],
  ['z-index', '10001'],
]
// Time for KaTeX's fonts to arrive before the picture is taken.
const SETTLE_MS = 500
const FALLBACK_WIDTH = 400
const FALLBACK_HEIGHT = 100

// Renders the editor's formula with KaTeX, rasterises it at twice its size on
// a transparent background and saves it on the desktop. Every outcome is
// shown to the user here; nothing is thrown.
export async function generatePng() {
  const formula = formulaToExport()
  if (formula === null) return
  try {
    console.log('正在渲染LaTeX公式为PNG:', formula)
    const pngData = await rasterise(formula)
    if (!pngData) throw new Error('未生成有效的PNG数据')
    console.log('生成的PNG数据长度:', pngData.length)
    const result = await commands.savePng(pngData)
    console.log('PNG保存结果:', result)
    alert(`PNG文件已成功生成！\n${result}`)
  } catch (failure) {
    console.error('生成PNG时出错:', failure)
    alert(`生成PNG失败: ${failureText(failure)}`)
  }
}

// The PNG's Base64 text. The render element stands visible above the page
// while this runs; its wrapper leaves the page whatever the outcome.
async function rasterise(formula) {
  const wrapper = document.createElement('div')
  try {
    // Loaded on first use: the page's start needs neither.
    const [{ default: katex }, { default: html2canvas }] = await Promise.all([import('katex'), import('html2canvas')])
    document.body.append(wrapper)
    const element = document.createElement('div')
    for (const [property, value] of RENDER_STYLE) element.style.setProperty(property, value)
    wrapper.append(element)
    katex.render(formula, element, { displayMode: true, throwOnError: false })
    await new Promise((resolve) => setTimeout(resolve, SETTLE_MS))
    const box = element.getBoundingClientRect()
    const canvas = await html2canvas(element, {
      backgroundColor: null,
      scale: 2,
      useCORS: true,
      allowTaint: true,
      logging: true,
      width: box.width || FALLBACK_WIDTH,
      height: box.height || FALLBACK_HEIGHT,
      x: 0,
      y: 0,
      // The copy html2canvas makes of the page holds only the picture's
      // branch of the body: the palettes' thousands of elements made a copy
      // of everything take over a minute.
      ignoreElements: (node) => document.body.contains(node) && !node.contains(wrapper) && !wrapper.contains(node),
    })
    return canvas.toDataURL('image/png').split(',')[1] ?? ''
  } catch (error) {
    throw new Error(`Canvas渲染失败: ${error}`)
  } finally {
    wrapper.remove()
  }
}
