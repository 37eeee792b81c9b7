// The program's own context menu: a small list of commands at the pointer (or at the element the
// menu key was pressed on), worked with the mouse or the keyboard (↑ ↓, Enter, Escape).

import { esc } from './esc.js';

let open = null;

function close() {
  if (!open) return;
  const { el, before } = open;
  open = null;
  el.remove();
  document.removeEventListener('mousedown', outside, true);
  if (before && before.isConnected) before.focus({ preventScroll: true });
}

function outside(e) {
  if (open && !open.el.contains(e.target)) close();
}

/**
 * Opens the menu for event `e` (a contextmenu event). `label` names the menu; items are
 * { label, key (shortcut shown), off (disabled), run }.
 */
export function openMenu(e, label, items) {
  close();
  const el = document.createElement('div');
  el.className = 'ctx';
  el.setAttribute('role', 'menu');
  el.setAttribute('aria-label', label);
  el.innerHTML = items.map((it, i) => `<button type="button" role="menuitem" data-n="${i}"${it.off ? ' aria-disabled="true"' : ''}>
<span>${esc(it.label)}</span>${it.key ? `<kbd>${esc(it.key)}</kbd>` : ''}</button>`).join('');
  document.body.appendChild(el);
  let x = e.clientX;
  let y = e.clientY;
  if (!x && !y && e.target && e.target.getBoundingClientRect) {
    const r = e.target.getBoundingClientRect();
    x = r.left + 8;
    y = r.bottom;
  }
  const w = el.offsetWidth;
  const h = el.offsetHeight;
  el.style.left = `${Math.max(4, Math.min(x, window.innerWidth - w - 4))}px`;
  el.style.top = `${Math.max(4, Math.min(y, window.innerHeight - h - 4))}px`;
  open = { el, before: document.activeElement };
  const buttons = [...el.querySelectorAll('[role="menuitem"]')];
  const enabled = buttons.filter((b) => !b.hasAttribute('aria-disabled'));
  el.addEventListener('click', (ev) => {
    const b = ev.target.closest('[role="menuitem"]');
    if (!b || b.hasAttribute('aria-disabled')) return;
    close();
    items[Number(b.dataset.n)].run();
  });
  el.addEventListener('keydown', (ev) => {
    const k = enabled.indexOf(document.activeElement);
    if (ev.key === 'Escape') close();
    else if (ev.key === 'ArrowDown') enabled[(k + 1) % enabled.length].focus();
    else if (ev.key === 'ArrowUp') enabled[(k - 1 + enabled.length) % enabled.length].focus();
    else if (ev.key === 'Tab') close();
    else return;
    ev.preventDefault();
    ev.stopPropagation();
  });
  document.addEventListener('mousedown', outside, true);
  if (enabled.length) enabled[0].focus();
}
