// @vitest-environment jsdom
import { describe, expect, test } from 'vitest'
import {
  chooseGroup,
  chooseItem,
  chosenFormulas,
  clickCloses,
  formulaPanelPlace,
  groupPanelPlace,
  noChoice,
} from '../../../web/src/palette/libraryPanels.js'
import { shipped } from './shippedData.js'

const groups = shipped('latex_form.json')

describe('choosing groups and topics in the shipped library', () => {
  test('nothing is chosen at first: no formulas', () => {
    expect(noChoice()).toEqual({ group: '', groupIndex: 0, itemIndex: 0 })
    expect(chosenFormulas(noChoice(), groups)).toEqual([])
  })

  test('a group shows its first topic', () => {
    const choice = chooseGroup(noChoice(), groups, '高中化学')
    expect(choice).toEqual({ group: '高中化学', groupIndex: 5, itemIndex: 0 })
    expect(chosenFormulas(choice, groups)).toBe(groups[5].items[0].data)
  })

  test('the chosen group again changes nothing, its topic included', () => {
    const choice = chooseItem(chooseGroup(noChoice(), groups, '高中化学'), groups, '电解')
    expect(chooseGroup(choice, groups, '高中化学')).toBe(choice)
  })

  test('another group starts again at its first topic', () => {
    const choice = chooseItem(chooseGroup(noChoice(), groups, '高中化学'), groups, '电解')
    expect(chooseGroup(choice, groups, '高中物理')).toEqual({ group: '高中物理', groupIndex: 7, itemIndex: 0 })
    expect(chosenFormulas(chooseGroup(choice, groups, '高中物理'), groups)).toHaveLength(64)
  })

  test('a topic of the chosen group, found by its title', () => {
    const choice = chooseItem(chooseGroup(noChoice(), groups, '高中化学'), groups, '电镀')
    expect(choice.itemIndex).toBe(35)
    expect(chosenFormulas(choice, groups).map((f) => f.description)).toEqual(
      groups[5].items[35].data.map((f) => f.description),
    )
  })

  test('the first topic of a repeated title', () => {
    const twice = [
      {
        title: 'G',
        items: [
          { title: 'T', data: [1] },
          { title: 'T', data: [2] },
        ],
      },
    ]
    expect(chosenFormulas(chooseItem(chooseGroup(noChoice(), twice, 'G'), twice, 'T'), twice)).toEqual([1])
  })
})

describe('placing the panels, in window coordinates', () => {
  test('the group panel 5 px under the item box, at its left edge', () => {
    expect(groupPanelPlace({ top: 49, height: 66, left: 26 })).toEqual({ top: '120px', left: '26px' })
  })

  test.each([
    { button: { right: 124 }, scrollX: 0, left: '134px' },
    { button: { right: 124.5 }, scrollX: 30, left: '164.5px' },
  ])('the formula panel 50 px from the top, 10 px right of the button ($left)', ({ button, scrollX, left }) => {
    expect(formulaPanelPlace(button, scrollX)).toEqual({ top: '50px', left, width: '400px' })
  })
})

describe('which clicks close the panels', () => {
  document.body.innerHTML = `
    <div id="item"><span id="label"></span></div>
    <div id="groups"><button class="general-formula-pop-pnl-button"><i id="caret"></i></button></div>
    <div id="formulas"><button id="formula"></button></div>
    <div class="el-popper custom-dropdown-menu-popper"><li id="topic"></li></div>
    <button class="general-formula-pop-pnl-button" id="stray"></button>
    <div id="elsewhere"></div>`
  const at = (id) => document.getElementById(id)
  const parts = { groupPanel: at('groups'), formulaPanel: at('formulas'), itemBox: at('item') }

  test.each([
    { target: 'caret', closes: false, why: 'a group button' },
    { target: 'formula', closes: false, why: 'inside the formula panel' },
    { target: 'topic', closes: false, why: 'inside the topic list' },
    { target: 'label', closes: false, why: 'the item box, which toggles the panels itself' },
    { target: 'groups', closes: true, why: "the group panel's own background" },
    { target: 'stray', closes: true, why: 'a button of that class outside the group panel' },
    { target: 'elsewhere', closes: true, why: 'anywhere else' },
  ])('$why: closes $closes', ({ target, closes }) => {
    expect(clickCloses(at(target), parts)).toBe(closes)
  })
})
