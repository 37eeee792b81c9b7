// The page API of the Tarumesa host: window.__TARUMESA__.
//
// In the desktop window this script is injected at document start into every frame; in serve
// mode the host adds it as the first script of every page. The access layer looks for the global
// to decide that it runs with a host behind it.
//
// Commands go as same-origin POST requests to /ipc/<command>: a JSON argument object, or raw bytes
// (always an ArrayBuffer or a typed array, never a Blob) with arguments in request headers.
// A failed command rejects with an Error whose message is the host's Indonesian text.
(() => {
  'use strict';
  if (window.__TARUMESA__) return;

  // Blank and srcdoc frames inherit the app origin without its scheme in their address.
  const desktop = location.protocol === 'app:' || self.origin === 'app://localhost';
  // The program's window on Windows is a browser in application mode on the serve mode's pages:
  // the host marks this script's address (window=app) and answers dialogs and links natively.
  const appWindow = !desktop && (() => {
    try {
      return new URL(document.currentScript.src, location.href).searchParams.get('window') === 'app';
    } catch (_) {
      return false;
    }
  })();
  const nativeDialogs = desktop || appWindow;
  const TOKEN_KEY = 'tarumesa-serve-token';

  // Serve mode: the address carries ?token=...; session storage keeps it for reloads and for
  // same-origin frames, whose addresses do not carry it.
  function serveToken() {
    const fromUrl = new URLSearchParams(location.search).get('token');
    try {
      if (fromUrl) sessionStorage.setItem(TOKEN_KEY, fromUrl);
      else return sessionStorage.getItem(TOKEN_KEY) || '';
    } catch (_) { /* storage may be unavailable; the address still has the token */ }
    return fromUrl || '';
  }
  const token = desktop ? '' : serveToken();
  let leaving = false;

  async function call(name, body, headers) {
    const all = { ...headers };
    if (token) all['X-Tarumesa-Token'] = token;
    // While the application-mode window's page goes away (see pagehide below) its last writes
    // leave as keep-alive requests, which outlive the page (the browser allows small ones only).
    const keepalive = leaving && typeof body === 'string' && body.length < 60000;
    const res = await fetch('/ipc/' + encodeURIComponent(name), {
      method: 'POST', body, headers: all, cache: 'no-store', credentials: 'same-origin', keepalive,
    });
    if (!res.ok) throw new Error(await res.text());
    const type = res.headers.get('content-type') || '';
    if (type.startsWith('application/octet-stream')) return new Uint8Array(await res.arrayBuffer());
    return res.json();
  }

  function invoke(name, args) {
    return call(name, JSON.stringify(args ?? {}), { 'Content-Type': 'application/json' });
  }

  // A command with a raw body: ArrayBuffer, typed array or Blob (read into memory first), or
  // null/undefined for a JSON null body. `headers`: extra request headers, values already
  // percent-encoded. Raw results (of either kind of call) come back as a Uint8Array.
  async function invokeRaw(name, bytes, headers) {
    if (bytes == null) return call(name, 'null', { ...headers, 'Content-Type': 'application/json' });
    let body;
    if (bytes instanceof ArrayBuffer) body = bytes;
    else if (ArrayBuffer.isView(bytes)) body = new Uint8Array(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    else if (typeof Blob !== 'undefined' && bytes instanceof Blob) body = await bytes.arrayBuffer();
    else throw new TypeError('invokeRaw: bytes harus berupa ArrayBuffer, Uint8Array atau Blob');
    return call(name, body, { ...headers, 'Content-Type': 'application/octet-stream' });
  }

  function externalAllowed(url) {
    return /^(https?:\/\/[^\s]+|(?:mailto|tel):[^\s]+)$/i.test(String(url));
  }

  // Without native dialogs (serve mode) the path dialog is drawn in the page.
  async function inPageDialog(mode, options) {
    const { pickPath } = await import('/__platform/path-dialog.js');
    return pickPath({
      mode,
      title: options.title,
      defaultPath: options.defaultPath,
      filters: options.filters || [],
      list: (path, extensions) => invoke('folder_list', { path, extensions }),
    });
  }

  const closeListeners = [];

  // Called by the host when the user asks to close the window. Resolves true when the window may
  // close: every listener has finished and none cancelled (event.preventDefault() or `false`).
  async function answerCloseRequest() {
    let cancelled = false;
    const event = { preventDefault() { cancelled = true; } };
    for (const cb of closeListeners.slice()) {
      try {
        if ((await cb(event)) === false) cancelled = true;
      } catch (err) {
        console.warn('penangan penutupan jendela gagal', err);
      }
    }
    return !cancelled;
  }

  const dialog = Object.freeze({
    // options: {filters: [{name, extensions}], defaultPath (a file name or a path), title};
    // each resolves to the chosen path, or null when cancelled.
    open: (options = {}) => (nativeDialogs ? invoke('dialog_open', options) : inPageDialog('open', options)),
    save: (options = {}) => (nativeDialogs ? invoke('dialog_save', options) : inPageDialog('save', options)),
  });

  const windowOps = Object.freeze({
    async setTitle(title) {
      if (desktop) return invoke('window_set_title', { title: String(title) });
      window.top.document.title = String(title);
      return null;
    },
    // "light", "dark" or "system".
    async setTheme(theme) {
      if (desktop) return invoke('window_set_theme', { theme: String(theme) });
      window.top.document.documentElement.style.colorScheme = theme === 'system' ? '' : String(theme);
      return null;
    },
  });

  const api = {
    mode: desktop ? 'desktop' : 'serve',
    invoke,
    invokeRaw,
    dialog,
    window: windowOps,
    async openExternal(url) {
      if (!externalAllowed(url)) throw new Error('Tautan tidak diizinkan: ' + url);
      if (nativeDialogs) return invoke('opener_open', { url: String(url) });
      window.open(String(url), '_blank', 'noopener,noreferrer');
      return null;
    },
    // Prints this frame: in the window on the paper and orientation given here ({paper, width,
    // height in mm of the portrait sheet, landscape}), set natively because the window's web
    // view ignores the page's own print rules; elsewhere the browser's print. In the window it
    // resolves once printing is over (the page must stay as printed until then).
    async print(options = {}) {
      if (!desktop) {
        window.print();
        return null;
      }
      await invoke('window_print', options);
      window.print();
      return invoke('window_print_wait', {});
    },
    // cb(event) runs when the user closes the window; event.preventDefault() or returning false
    // keeps it open.
    onCloseRequested(cb) {
      if (typeof cb === 'function') closeListeners.push(cb);
    },
  };
  Object.defineProperty(api, '__answerCloseRequest', { value: answerCloseRequest });

  if (appWindow && window.top === window) {
    // The browser closes its window without asking the page: the close listeners run as the
    // page goes, and their writes leave as keep-alive requests.
    window.addEventListener('pagehide', () => {
      leaving = true;
      answerCloseRequest();
    });
    window.addEventListener('pageshow', () => { leaving = false; });
    // A later start of the program named a project file: the page starts again (after the
    // close listeners have written everything) and the start-up state names that file.
    let asking = false;
    setInterval(async () => {
      if (asking) return;
      asking = true;
      try {
        if (await invoke('window_handover', {}) && await answerCloseRequest()) location.reload();
      } catch (err) {
        console.warn('serah-terima berkas gagal', err);
      } finally {
        asking = false;
      }
    }, 1000);
  }
  Object.defineProperty(window, '__TARUMESA__', { value: Object.freeze(api), enumerable: false });
})();
