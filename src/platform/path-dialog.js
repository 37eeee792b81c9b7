// The in-page path dialog of the serve mode, where a browser offers no native file dialog.
// The user types a path or picks it from the folder listing that the host sends.
//
// pickPath({mode: 'open'|'save', title, defaultPath, filters: [{name, extensions}], list})
// resolves to the chosen path, or null when cancelled. `list(path, extensions)` resolves to
// {path, parent, entries: [{name, folder}]} for one folder.

const STYLE = `
.trm-pd { border: 1px solid #8a94a6; border-radius: 6px; padding: 16px; width: min(640px, 90vw);
  font: 14px system-ui, sans-serif; color: #1d2430; background: #fff; }
.trm-pd::backdrop { background: rgba(20, 28, 40, .35); }
.trm-pd h2 { margin: 0 0 10px; font-size: 16px; }
.trm-pd-bar { display: flex; gap: 8px; align-items: center; margin-bottom: 6px; }
.trm-pd-folder { flex: 1; overflow: hidden; text-overflow: ellipsis; white-space: nowrap; color: #4a5568; }
.trm-pd-list { list-style: none; margin: 0 0 10px; padding: 0; height: 260px; overflow: auto;
  border: 1px solid #cbd2dc; border-radius: 4px; }
.trm-pd-list button { display: block; width: 100%; text-align: left; border: 0; background: none;
  padding: 4px 8px; font: inherit; cursor: pointer; }
.trm-pd-list button:hover, .trm-pd-list button:focus { background: #e7eef9; }
.trm-pd-list .trm-pd-dir::before { content: "\\1F4C1  "; }
.trm-pd label { display: block; margin: 6px 0; }
.trm-pd input, .trm-pd select { width: 100%; box-sizing: border-box; font: inherit; padding: 4px; }
.trm-pd-error { color: #b42318; min-height: 1.2em; }
.trm-pd-actions { display: flex; justify-content: flex-end; gap: 8px; margin-top: 8px; }
`;

function el(tag, props = {}, children = []) {
  const node = document.createElement(tag);
  Object.assign(node, props);
  for (const c of children) node.append(c);
  return node;
}

function ensureStyle() {
  if (document.getElementById('trm-pd-style')) return;
  document.head.append(el('style', { id: 'trm-pd-style', textContent: STYLE }));
}

/** Paths from the root (or a drive); anything else is taken in the folder shown. */
const ABSOLUTE = /^([/\\]|[A-Za-z]:)/;

function joinPath(folder, name) {
  if (!folder) return name;
  return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

function splitPath(path) {
  const p = String(path || '');
  const slash = p.lastIndexOf('/');
  if (slash < 0) return { folder: '', name: p };
  return { folder: p.slice(0, slash) || '/', name: p.slice(slash + 1) };
}

export function pickPath({ mode, title, defaultPath, filters = [], list }) {
  ensureStyle();
  const saving = mode === 'save';
  const start = splitPath(defaultPath);
  let folder = '';
  let name = saving ? start.name : '';
  let filterIndex = 0;

  const heading = el('h2', { textContent: title || (saving ? 'Simpan berkas' : 'Buka berkas') });
  const folderText = el('span', { className: 'trm-pd-folder' });
  const up = el('button', { type: 'button', textContent: 'Naik' });
  const listing = el('ul', { className: 'trm-pd-list' });
  listing.setAttribute('aria-label', 'Isi folder');
  const input = el('input', { type: 'text', spellcheck: false, autocomplete: 'off' });
  const select = el('select');
  filters.forEach((f, i) => {
    const exts = (f.extensions || []).map((e) => '*.' + e).join(', ');
    select.append(el('option', { value: String(i), textContent: `${f.name || ''} (${exts})` }));
  });
  select.append(el('option', { value: '-1', textContent: 'Semua berkas' }));
  const error = el('div', { className: 'trm-pd-error' });
  error.setAttribute('role', 'alert');
  const cancel = el('button', { type: 'button', textContent: 'Batal' });
  const confirm = el('button', { type: 'submit', textContent: saving ? 'Simpan' : 'Buka' });
  const form = el('form', { method: 'dialog' }, [
    heading,
    el('div', { className: 'trm-pd-bar' }, [folderText, up]),
    listing,
    el('label', {}, ['Path berkas', input]),
    ...(filters.length ? [el('label', {}, ['Jenis berkas', select])] : []),
    error,
    el('div', { className: 'trm-pd-actions' }, [cancel, confirm]),
  ]);
  const dialog = el('dialog', { className: 'trm-pd' }, [form]);
  dialog.setAttribute('aria-label', heading.textContent);
  document.body.append(dialog);

  const extensions = () => (filterIndex >= 0 && filters[filterIndex] ? filters[filterIndex].extensions || [] : []);

  async function show(path) {
    error.textContent = '';
    // A path the user types while the folder is being read stays as typed.
    const before = input.value;
    let res;
    try {
      res = await list(path, extensions());
    } catch (err) {
      error.textContent = err.message;
      return;
    }
    folder = res.path;
    folderText.textContent = folder;
    folderText.title = folder;
    up.disabled = !res.parent;
    up.onclick = () => show(res.parent);
    listing.replaceChildren(...res.entries.map((entry) => {
      const b = el('button', { type: 'button', textContent: entry.name, className: entry.folder ? 'trm-pd-dir' : '' });
      if (entry.folder) {
        b.onclick = () => show(joinPath(folder, entry.name));
      } else {
        b.onclick = () => { name = entry.name; input.value = joinPath(folder, name); };
        b.ondblclick = () => { name = entry.name; input.value = joinPath(folder, name); finish(); };
      }
      return el('li', {}, [b]);
    }));
    // The box is written only when it would change and the user has not typed meanwhile. Writing
    // it moves the caret: a box whose whole text was selected (about to be typed over) is selected
    // again, so that what is typed next replaces the path instead of being appended to it.
    const next = joinPath(folder, name);
    if (input.value === before && input.value !== next) {
      const all = document.activeElement === input && input.selectionStart === 0 && input.selectionEnd === input.value.length;
      input.value = next;
      if (all) input.select();
    }
  }

  let settle;
  const result = new Promise((resolve) => { settle = resolve; });
  function close(value) {
    dialog.close();
    dialog.remove();
    settle(value);
  }
  function finish() {
    let value = input.value.trim();
    if (!value) return;
    // A bare name is a file of the folder shown.
    if (!ABSOLUTE.test(value) && folder) value = joinPath(folder, value);
    if (value.endsWith('/')) { show(value); return; }
    close(value);
  }

  form.addEventListener('submit', (e) => { e.preventDefault(); finish(); });
  cancel.onclick = () => close(null);
  dialog.addEventListener('cancel', (e) => { e.preventDefault(); close(null); });
  select.onchange = () => { filterIndex = Number(select.value); show(folder); };

  // The suggested path is in the box from the start; the listing of its folder follows.
  if (start.folder) input.value = joinPath(start.folder, name);
  dialog.showModal();
  input.focus();
  show(start.folder);
  return result;
}
