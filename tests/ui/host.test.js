import { test, describe } from 'node:test';
import assert from 'node:assert/strict';
import vm from 'node:vm';
import { filtersFor, encodeHeader, externalUrl, toBytes, createDesktopHost, PROJECT_FILTER, IFC_FILTER } from '../../ui/host.js';

test('filtersFor', () => {
  const cases = [
    ['RAB.XLSX', [{ name: 'Excel', extensions: ['XLSX'] }]],
    ['laporan.final.pdf', [{ name: 'PDF', extensions: ['pdf'] }]],
    ['cadangan.json', [{ name: 'File proyek versi HTML (JSON)', extensions: ['json'] }]],
    ['peta.kml', [{ name: 'KML', extensions: ['kml'] }]],
    ['denah.Dxf', [{ name: 'Gambar DXF', extensions: ['Dxf'] }]],
    ['catatan', []],
    ['arsip.tar.', []],
    ['nama.xl-sx', []],
    ['', []],
  ];
  for (const [name, want] of cases) assert.deepEqual(filtersFor(name), want, name);
});

test('header values are percent-encoded so the host decodes them back to the same path', () => {
  const cases = [
    ['/home/budi/RAB Rumah.xlsx', '%2Fhome%2Fbudi%2FRAB%20Rumah.xlsx'],
    ['/data/Ruko Bu Sri/100% final.csv', '%2Fdata%2FRuko%20Bu%20Sri%2F100%25%20final.csv'],
    ['C:\\Proyek\\Pondasi–Tahap²(1).xlsx', 'C%3A%5CProyek%5CPondasi%E2%80%93Tahap%C2%B2(1).xlsx'],
    ["-_.!~*'()", "-_.!~*'()"],
  ];
  for (const [path, want] of cases) {
    assert.equal(encodeHeader(path), want);
    assert.equal(decodeURIComponent(encodeHeader(path)), path);
  }
});

test('externalUrl lets only http, https and mailto through', () => {
  const ok = [
    ['https://pu.go.id/ahsp', 'https://pu.go.id/ahsp'],
    ['HTTP://Contoh.ID/a b', 'http://contoh.id/a%20b'],
    ['mailto:cs@contoh.id', 'mailto:cs@contoh.id'],
    ['tel:+62211234', 'tel:+62211234'],
    ['TEL:021-555', 'tel:021-555'],
  ];
  for (const [url, want] of ok) assert.equal(externalUrl(url), want);
  const refused = ['javascript:alert(1)', 'file:///etc/passwd', 'data:text/html,x', 'app://localhost/x', 'ftp://x', 'bukan alamat', ''];
  for (const url of refused) assert.throws(() => externalUrl(url), /tautan/i, url);
});

describe('toBytes', () => {
  const cases = [
    ['text as UTF-8', 'Rp 1.000 – ¾', [...new TextEncoder().encode('Rp 1.000 – ¾')]],
    ['a view into a larger buffer keeps only its own bytes', new Uint8Array([9, 1, 2, 3, 9]).subarray(1, 4), [1, 2, 3]],
    ['another typed array as its bytes', new Uint16Array([0x0201]), [1, 2]],
    ['an ArrayBuffer', new Uint8Array([7, 8]).buffer, [7, 8]],
    ['anything else as text', 12.5, [...new TextEncoder().encode('12.5')]],
  ];
  for (const [name, input, want] of cases) {
    test(name, async () => {
      const out = await toBytes(input);
      assert.ok(out instanceof Uint8Array);
      assert.deepEqual([...out], want);
    });
  }

  test('a Blob is read into memory', async () => {
    const out = await toBytes(new Blob(['ab', new Uint8Array([0])]));
    assert.deepEqual([...out], [97, 98, 0]);
  });

  test('bytes from another frame are copied into this one', async () => {
    const foreign = vm.runInNewContext('new Uint8Array([5, 6, 7, 8]).subarray(1, 3)');
    assert.ok(!(foreign instanceof Uint8Array));
    const out = await toBytes(foreign);
    assert.ok(out instanceof Uint8Array);
    assert.deepEqual([...out], [6, 7]);
    foreign[0] = 0;
    assert.equal(out[0], 6);
    const buf = vm.runInNewContext('new Uint8Array([1, 2]).buffer');
    assert.deepEqual([...(await toBytes(buf))], [1, 2]);
  });
});

// The window's page API as the desktop host offers it, logging every call.
function fakeApi(answers = {}) {
  const calls = [];
  const api = {
    calls,
    invoke: async (name, args) => {
      calls.push({ via: 'invoke', name, args });
      return name in answers ? answers[name] : null;
    },
    invokeRaw: async (name, bytes, headers) => {
      calls.push({ via: 'raw', name, bytes, headers });
      return null;
    },
    dialog: {
      open: async (o) => (calls.push({ via: 'open', ...o }), '/a.tarumesa'),
      save: async (o) => (calls.push({ via: 'save', ...o }), null),
    },
    openExternal: async (url) => calls.push({ via: 'opener', url }),
    window: {
      setTitle: async (t) => calls.push({ via: 'title', t }),
      setTheme: async (t) => calls.push({ via: 'theme', t }),
    },
    onCloseRequested: (cb) => calls.push({ via: 'close', cb }),
  };
  return api;
}

describe('desktop variant', () => {
  test('each operation runs its command with its named arguments', async () => {
    const api = fakeApi();
    const h = createDesktopHost(api);
    const cases = [
      [() => h.startup(), 'app_startup', {}],
      [() => h.newProject(), 'project_new', {}],
      [() => h.openProject('/p/a.tarumesa'), 'project_open', { path: '/p/a.tarumesa' }],
      [() => h.saveAs('/p/b'), 'project_save_as', { path: '/p/b' }],
      [() => h.close(true), 'project_close', { discard: true }],
      [() => h.close(), 'project_close', { discard: false }],
      [() => h.info(), 'project_info', {}],
      [() => h.entries('legacy'), 'project_entries', { prefix: 'legacy' }],
      [() => h.put([{ ns: 'kon', key: 'd', value: null }]), 'project_put', { entries: [{ ns: 'kon', key: 'd', value: null }] }],
      [() => h.replaceNs('legacy.ls', [['rab-ahsp-v1', '{}']]), 'project_replace_ns', { ns: 'legacy.ls', entries: [['rab-ahsp-v1', '{}']] }],
      [() => h.setTitle('Rumah Pak Budi'), 'project_set_title', { title: 'Rumah Pak Budi' }],
      [() => h.recoveryDiscard('/r/proyek-1.tarumesa'), 'recovery_discard', { path: '/r/proyek-1.tarumesa' }],
      [() => h.recentRemove('/x.tarumesa'), 'recent_remove', { path: '/x.tarumesa' }],
    ];
    for (const [run, name, args] of cases) {
      api.calls.length = 0;
      await run();
      assert.deepEqual(api.calls, [{ via: 'invoke', name, args }], name);
    }
  });

  test('raw bodies go as Uint8Array (never a Blob) with encoded headers; null deletes', async () => {
    const api = fakeApi();
    const h = createDesktopHost(api);
    assert.equal(await h.writeFile('/tmp/RAB 100%.xlsx', new Blob(['PK'])), null);
    await h.putBlob('bim', 'ifc', new Uint8Array([1, 2]).buffer);
    await h.putBlob('bim', 'ifc mode', null);
    await h.writeFile('/tmp/kosong.txt', new Uint8Array(0));
    const [w, p, d, e] = api.calls;
    assert.equal(w.name, 'export_write');
    assert.ok(w.bytes instanceof Uint8Array);
    assert.deepEqual([...w.bytes], [80, 75]);
    assert.deepEqual(w.headers, { 'x-path': '%2Ftmp%2FRAB%20100%25.xlsx' });
    assert.deepEqual({ name: p.name, bytes: [...p.bytes], headers: p.headers }, { name: 'project_put_blob', bytes: [1, 2], headers: { 'x-ns': 'bim', 'x-key': 'ifc' } });
    assert.deepEqual({ bytes: d.bytes, headers: d.headers }, { bytes: null, headers: { 'x-ns': 'bim', 'x-key': 'ifc%20mode' } });
    assert.equal(e.bytes.length, 0);
  });

  test('byte results: getBlob is null for zero bytes, readFile gives the bytes', async () => {
    const some = createDesktopHost(fakeApi({ project_get_blob: new Uint8Array([4, 2]), read_file_bytes: new Uint8Array([1]) }));
    assert.deepEqual([...(await some.getBlob('bim', 'ifc'))], [4, 2]);
    assert.deepEqual([...(await some.readFile('/m.ifc'))], [1]);
    const none = createDesktopHost(fakeApi({ project_get_blob: new Uint8Array(0) }));
    assert.equal(await none.getBlob('bim', 'ifc'), null);
  });

  test('dialogs get their filters, window services are forwarded', async () => {
    const api = fakeApi();
    const h = createDesktopHost(api);
    assert.equal(await h.pickOpen(), '/a.tarumesa');
    assert.equal(await h.pickSave('RAB Rumah.xlsx'), null);
    await h.pickSaveProject('Rumah.tarumesa');
    await h.pickOpenIfc();
    await h.setWindowTitle('Rumah — Tarumesa Cipta Karya');
    await h.setTheme('dark');
    assert.deepEqual(api.calls, [
      { via: 'open', filters: PROJECT_FILTER },
      { via: 'save', defaultPath: 'RAB Rumah.xlsx', filters: [{ name: 'Excel', extensions: ['xlsx'] }] },
      { via: 'save', defaultPath: 'Rumah.tarumesa', filters: PROJECT_FILTER },
      { via: 'open', filters: IFC_FILTER },
      { via: 'title', t: 'Rumah — Tarumesa Cipta Karya' },
      { via: 'theme', t: 'dark' },
    ]);
  });

  test('openExternal refuses other schemes before reaching the opener', async () => {
    const api = fakeApi();
    const h = createDesktopHost(api);
    await h.openExternal('https://contoh.id/');
    await h.openExternal('tel:021555');
    await assert.rejects(h.openExternal('javascript:alert(1)'), /tidak didukung/);
    assert.deepEqual(api.calls, [{ via: 'opener', url: 'https://contoh.id/' }, { via: 'opener', url: 'tel:021555' }]);
  });

  test('a failing command rejects with the host text unchanged', async () => {
    const api = fakeApi();
    api.invoke = async () => {
      throw new Error('Belum ada file proyek yang dibuka.');
    };
    await assert.rejects(createDesktopHost(api).entries(''), { message: 'Belum ada file proyek yang dibuka.' });
  });
});

test('without a window there is no page API and no desktop', async () => {
  const m = await import('../../ui/host.js');
  assert.equal(m.isDesktop, false);
});
