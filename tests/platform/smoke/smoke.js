// The page side of the window smoke test: commands through the bridge, and the close request.
const api = window.__TARUMESA__;
const pattern = (n) => new Uint8Array(n).map((_, i) => (i * 31 + 7) & 255);
const same = (a, b) => a.length === b.length && a.every((v, i) => v === b[i]);

window.runSmoke = async (path) => {
  const out = { mode: api.mode };
  out.version = (await api.invoke('app_startup')).version;
  out.raw = [];
  for (const body of [pattern(0), pattern(1), pattern(1 << 20), new Blob([pattern(5)])]) {
    await api.invokeRaw('export_write', body, { 'x-path': encodeURIComponent(path) });
    const back = await api.invoke('read_file_bytes', { path });
    const sent = body instanceof Blob ? new Uint8Array(await body.arrayBuffer()) : body;
    out.raw.push({ size: sent.length, back: back.length, same: same(back, sent) });
  }
  try {
    await api.invoke('project_entries', { prefix: '' });
    out.error = null;
  } catch (e) {
    out.error = e.message;
  }
  // A same-origin frame gets the page API too.
  const frame = document.createElement('iframe');
  frame.src = 'smoke.html';
  const loaded = new Promise((r) => frame.addEventListener('load', r, { once: true }));
  document.body.append(frame);
  await loaded;
  out.frameVersion = (await frame.contentWindow.__TARUMESA__.invoke('app_startup')).version;
  // A blank frame shares the app origin, and with it the desktop's page services.
  const blank = document.createElement('iframe');
  document.body.append(blank);
  const blankApi = blank.contentWindow.__TARUMESA__;
  out.blankMode = blankApi ? blankApi.mode : 'tanpa API';
  // Window operations.
  await api.window.setTitle('Rumah Tipe 36 — Tarumesa Cipta Karya');
  await api.window.setTheme('dark');
  try {
    await api.window.setTheme('ungu');
  } catch (e) {
    out.themeError = e.message;
  }
  try {
    await api.openExternal('file:///etc/passwd');
  } catch (e) {
    out.openerError = e.message;
  }
  // No way out of the app origin: neither a new window nor a navigation elsewhere.
  out.popup = window.open('https://example.org/', '_blank') === null;
  document.getElementById('status').textContent = 'selesai';
  return JSON.stringify(out);
};

// The first close request is refused, the second allowed; ?hang never answers; ?flush=<path>
// keeps writing for a while (longer than the answer time) and then writes <path>.
let asked = 0;
const params = new URLSearchParams(location.search);
const hang = params.has('hang');
const flushTo = params.get('flush');
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
api.onCloseRequested(async (event) => {
  asked += 1;
  if (hang) return new Promise(() => {});
  if (flushTo) {
    for (let i = 0; i < 6; i += 1) {
      await api.invoke('app_startup');
      await sleep(300);
    }
    await api.invokeRaw('export_write', new Uint8Array([1, 2, 3]), { 'x-path': encodeURIComponent(flushTo) });
    return undefined;
  }
  if (asked === 1) event.preventDefault();
  return undefined;
});
window.closeRequests = () => asked;
