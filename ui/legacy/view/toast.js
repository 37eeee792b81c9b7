// Notice: one status element shows a message for 4.5 s; a new notice replaces the old one and
// restarts the time.

let el = null;
let timer = 0;

export function toast(msg) {
  if (!el) {
    el = document.createElement('div');
    el.className = 'toast';
    el.setAttribute('role', 'status');
    document.body.appendChild(el);
  }
  el.textContent = msg;
  el.classList.add('on');
  clearTimeout(timer);
  timer = setTimeout(() => el.classList.remove('on'), 4500);
}
