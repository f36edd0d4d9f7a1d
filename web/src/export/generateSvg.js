import { commands } from '../native/commands.js'
import { boldRewrite } from '../text/boldRewrite.js'
import { isBlank } from '../text/isBlank.js'
import { fallbackSvg } from './fallbackSvg.js'
import { formulaToExport } from './formulaToExport.js'
import { postProcessSvg } from './svgPostProcess.js'
import { failureText } from '../text/failureText.js'

// Typesets the editor's formula as SVG and hands it to the native side,
// which writes the file, reports it to the caller and closes the window.
// Every outcome is shown to the user here; nothing is thrown.
export async function generateSvg() {
  const formula = formulaToExport()
  if (formula === null) return
  try {
    const latex = boldRewrite(formula)
    console.log('正在渲染LaTeX公式:', latex)
    const typeset = await typesetOrFallback(latex)
    if (isBlank(typeset)) throw new Error('未生成有效的SVG内容')
    const result = await commands.saveSvg(postProcessSvg(typeset), latex)
    console.log('SVG保存结果:', result)
    alert(`SVG文件已成功生成！\n${result}`)
  } catch (failure) {
    console.error('生成SVG时出错:', failure)
    alert(`生成SVG失败: ${failureText(failure)}`)
  }
}

async function typesetOrFallback(latex) {
  try {
    const typeset = typesetWithMathJax(latex)
    console.log('渲染结束')
    return typeset
  } catch (failure) {
    console.log('MathJax DOM渲染失败')
    console.warn('MathJax失败，尝试KaTeX DOM渲染:', failure)
  }
  try {
    return await fallbackSvg(latex)
  } catch (failure) {
    console.error('所有渲染方案都失败:', failure)
    throw new Error('所有渲染方案都失败了，请检查数学公式语法')
  }
}

function typesetWithMathJax(latex) {
  if (!globalThis.MathJax) throw new Error('MathJax未加载，请确保MathJax库已正确引入')
  try {
    return globalThis.MathJax.tex2svg(latex)
  } catch (error) {
    throw new Error(`DOM渲染失败: ${error}`)
  }
}
