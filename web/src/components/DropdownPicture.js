import { cloneVNode, h } from 'vue'

// The markup Element Plus 2.3.14 renders for a closed ElDropdown around its
// trigger, made without the dropdown: the dropdown makes its whole list, a
// scroll area and a positioned popper when it is made, hidden until opened,
// so the palette makes it once the editor is up. The trigger is the caller's
// element, given the attributes the library gives it. A functional
// component; the page's test compares it with the library's markup, so an
// upgrade that changes it fails there first. Listeners fall through.
export default function DropdownPicture(props, { slots }) {
  const [trigger] = slots.default?.() ?? []
  return h('div', { class: 'el-dropdown' }, [
    trigger &&
      cloneVNode(trigger, {
        class: 'el-tooltip__trigger el-tooltip__trigger',
        role: 'button',
        tabindex: '0',
        'aria-expanded': 'false',
        'aria-haspopup': 'menu',
      }),
  ])
}
