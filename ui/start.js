// The start page until the shell takes over: version, recent files, recovery files, and a project
// to create, open, save under a name and close. Every file and record text goes in as text.
import { host } from './host.js';

const $ = (id) => document.getElementById(id);
let current = null;

function say(text, failed = false) {
  $('pesan').textContent = text;
  $('pesan').classList.toggle('galat', failed);
}

function fileName(path) {
  return String(path).split(/[\\/]/).pop();
}

function item(title, path, note, action) {
  const li = document.createElement('li');
  const name = document.createElement('span');
  name.className = 'nama';
  name.textContent = title;
  const where = document.createElement('span');
  where.className = 'path';
  where.textContent = note ? `${path} (${note})` : path;
  li.append(name, where);
  if (action) {
    const b = document.createElement('button');
    b.type = 'button';
    b.textContent = 'Buka';
    b.setAttribute('aria-label', `Buka ${title}`);
    b.addEventListener('click', action);
    li.append(b);
  }
  return li;
}

function fill(list, items, empty) {
  if (items.length) {
    list.replaceChildren(...items);
  } else {
    const li = document.createElement('li');
    li.className = 'kosong';
    li.textContent = empty;
    list.replaceChildren(li);
  }
}

function showProject(info) {
  current = info;
  $('proyek-aktif').textContent = info
    ? `${info.title || fileName(info.path)}${info.untitled ? ' (belum disimpan)' : ''} — ${info.path}`
    : 'Belum ada proyek yang dibuka.';
  $('proyek-simpan').disabled = !info;
  $('proyek-tutup').disabled = !info;
}

async function refresh() {
  const state = await host.startup();
  $('versi').textContent = state.version;
  fill($('daftar-terakhir'), (state.recent || []).map((r) =>
    item(r.title || fileName(r.path), r.path, r.exists ? '' : 'tidak ditemukan',
      r.exists ? () => run(() => open(r.path)) : null)), 'Belum ada file yang dibuka.');
  fill($('daftar-pemulihan'), (state.recovery || []).map((p) =>
    item(p.title || 'Proyek tanpa judul', p.path, `${p.entries} entri`, () => run(() => open(p.path)))),
  'Tidak ada file pemulihan.');
  return state;
}

async function open(path) {
  showProject(await host.openProject(path));
  say('Proyek dibuka.');
}

// Runs one user action; a failure shows the host's message unchanged.
async function run(action) {
  try {
    await action();
    await refresh();
  } catch (err) {
    say(err.message, true);
  }
}

$('proyek-baru').addEventListener('click', () => run(async () => {
  showProject(await host.newProject());
  say('Proyek baru dibuat.');
}));

$('proyek-buka').addEventListener('click', () => run(async () => {
  const path = await host.pickOpen();
  if (path) await open(path);
}));

$('proyek-simpan').addEventListener('click', () => run(async () => {
  const path = await host.pickSaveProject(`${current.title || 'Proyek'}.tarumesa`);
  if (!path) return;
  showProject(await host.saveAs(path));
  say('Proyek disimpan.');
}));

$('proyek-tutup').addEventListener('click', () => run(async () => {
  await host.close(false);
  showProject(null);
  say('Proyek ditutup.');
}));

run(async () => {
  const state = await refresh();
  showProject(await host.info());
  if (state.open_path) await open(state.open_path);
});
