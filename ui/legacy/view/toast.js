// Notice: one status element shows a message for 4.5 s; a new notice replaces the old one and
// restarts the time. A notice may carry one action button ("Urungkan"), shown 8 s.

let el = null;
let timer = 0;

/** Shows `msg`; `action` { label, run } adds a button that runs once and closes the notice. */
export function toast(msg, action = null) {
  if (!el) {
    el = document.createElement('div');
    el.className = 'toast';
    el.setAttribute('role', 'status');
    document.body.appendChild(el);
  }
  el.textContent = msg;
  if (action) {
    const b = document.createElement('button');
    b.type = 'button';
    b.className = 'toast-act';
    b.textContent = action.label;
    b.addEventListener('click', () => {
      el.classList.remove('on');
      action.run();
    }, { once: true });
    el.append(' ', b);
  }
  el.classList.add('on');
  clearTimeout(timer);
  timer = setTimeout(() => el.classList.remove('on'), action ? 8000 : 4500);
}
