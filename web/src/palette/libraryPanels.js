// What the formula library's two panels decide: where they stand, which
// group and topic they show, and which clicks close them. The panels are
// fixed boxes, so every place is in window coordinates.

export const GROUP_BUTTON = 'general-formula-pop-pnl-button'
export const DROPDOWN_POPPER = 'custom-dropdown-menu-popper'

// Under the item box, aligned with its left edge.
export function groupPanelPlace(itemBox) {
  return { top: `${itemBox.top + itemBox.height + 5}px`, left: `${itemBox.left}px` }
}

// Beside the chosen group's button, always 50 px from the window's top.
export function formulaPanelPlace(groupButton, scrollX) {
  return { top: '50px', left: `${groupButton.right + scrollX + 10}px`, width: '400px' }
}

/** The choice before any group is chosen, and after the panels close. */
export function noChoice() {
  return { group: '', groupIndex: 0, itemIndex: 0 }
}

/**
 * The choice after a click on the group titled `title`: its first topic; the
 * same choice again when that group is already chosen (nothing changes).
 */
export function chooseGroup(choice, groups, title) {
  if (choice.group === title) return choice
  return { group: title, groupIndex: groups.findIndex((group) => group.title === title), itemIndex: 0 }
}

/** The choice after the topic titled `title` is picked in the dropdown. */
export function chooseItem(choice, groups, title) {
  const itemIndex = groups[choice.groupIndex].items.findIndex((item) => item.title === title)
  return { ...choice, itemIndex }
}

/** The chosen topic's formulas, none while no group is chosen. */
export function chosenFormulas(choice, groups) {
  if (!choice.group) return []
  return groups[choice.groupIndex]?.items[choice.itemIndex]?.data ?? []
}

/**
 * Whether a click (seen before its target does) closes both panels: any click
 * but one on a group button, inside the formula panel, inside the topic
 * dropdown's list, or on the item box, which toggles the panels itself.
 */
export function clickCloses(target, { groupPanel, formulaPanel, itemBox }) {
  const inside = (element) => element?.contains(target)
  const onGroupButton = inside(groupPanel) && target.closest?.(`.${GROUP_BUTTON}`)
  const inDropdown = target.closest?.(`.${DROPDOWN_POPPER}`)
  return !(onGroupButton || inside(formulaPanel) || inDropdown || inside(itemBox))
}
