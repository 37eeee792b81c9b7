// The 3-D view of the model. The reader's mesh pieces are merged, per colour, into a few large
// buffers (each element owning index ranges of them); the storey filter, highlight, selection, change
// colours and fading only redraw the buffers' groups with other materials, so a model of many
// thousands of elements costs a handful of draw calls. Picking goes through the elements' boxes and
// then their own triangles. Drawn on demand: a request schedules one frame. A model being read is
// staged over the one shown: its meshes are drawn as they come while the shown model waits hidden,
// to be dropped once the new one is kept or drawn again, as it was, when the reading fails.

import { BACKGROUND, LOOK, SPECIAL, baseLook, changeMap, colorKey, drawGroups, fitCamera, isClick, lookOf, pickable, softwareRenderer } from './view-rules.js';

const THREE_URL = new URL('../../vendor/three/three.module.js', import.meta.url).href;
const ORBIT_URL = new URL('../../vendor/three/OrbitControls.js', import.meta.url).href;
/** Vertices of one merged buffer at most; a colour with more gets another buffer. */
const BUFFER_VERTICES = 1 << 20;

/**
 * The renderer: a kept picture (for snapshots) and edges smoothed by multisampling, except on a
 * software renderer, where multisampling makes every frame of a large model seconds slower.
 */
function makeRenderer(THREE) {
  const plain = new THREE.WebGLRenderer({ antialias: false, preserveDrawingBuffer: true });
  const gl = plain.getContext();
  const info = gl.getExtension('WEBGL_debug_renderer_info');
  if (softwareRenderer(String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER)))) return plain;
  plain.dispose();
  plain.forceContextLoss();
  return new THREE.WebGLRenderer({ antialias: true, preserveDrawingBuffer: true });
}

/** Loads the 3-D library ahead of the first view, so that a reading does not wait for it. */
export function preloadViewer() {
  return Promise.all([import(THREE_URL), import(ORBIT_URL)]).then(() => {}, () => {});
}

/**
 * Loads the 3-D library and builds a view inside `host` (its canvas follows the host's size).
 * `onPick(id | null)` hears clicks on the model; `dark` picks the background.
 */
export async function createViewer(host, { onPick = () => {}, dark = false } = {}) {
  const THREE = await import(THREE_URL);
  const { OrbitControls } = await import(ORBIT_URL);

  const renderer = makeRenderer(THREE);
  renderer.setPixelRatio(Math.min(2, globalThis.devicePixelRatio || 1));
  const canvas = renderer.domElement;
  canvas.setAttribute('aria-label', 'Tampilan 3D model');
  host.append(canvas);
  const scene = new THREE.Scene();
  scene.add(new THREE.HemisphereLight(0xffffff, 0x8a8f99, 2.2));
  const sun = new THREE.DirectionalLight(0xffffff, 1.4);
  sun.position.set(30, 50, 20);
  scene.add(sun);
  const camera = new THREE.PerspectiveCamera(45, 1, 0.05, 5000);
  camera.position.set(20, 15, 20);
  const controls = new OrbitControls(camera, canvas);
  controls.enableDamping = false;

  const lambert = (o) => new THREE.MeshLambertMaterial({ side: THREE.DoubleSide, ...o });
  const special = {
    sel: lambert({ color: SPECIAL.selection, emissive: SPECIAL.selectionGlow }),
    hl: lambert({ color: SPECIAL.highlight }),
    new: lambert({ color: new THREE.Color(...SPECIAL.new) }),
    chg: lambert({ color: new THREE.Color(...SPECIAL.chg) }),
    ghost: lambert({ color: SPECIAL.ghost, transparent: true, opacity: SPECIAL.ghostOpacity, depthWrite: false }),
  };
  const materials = new Map(); // colour key → base material
  function baseMaterial(c) {
    const key = colorKey(c);
    let m = materials.get(key);
    if (!m) {
      const l = baseLook(c);
      m = lambert({ color: new THREE.Color(...l.rgb), opacity: l.opacity, transparent: l.transparent, depthWrite: l.depthWrite });
      materials.set(key, m);
    }
    return m;
  }

  const freshView = () => ({ storeyOf: new Map(), storey: null, sel: null, hl: new Set(), isolate: false, changes: null });
  /**
   * A set of meshes with its view state. `elements`: id → {box: Box3, parts: [{buf, start, count}]}
   * (its index ranges in the merged buffers); `colours`: colour key → {material, pending pieces
   * [{id, p}], buffers}.
   */
  function newSet() {
    const model = new THREE.Group();
    scene.add(model);
    return { model, elements: new Map(), colours: new Map(), buffers: [], pending: 0, view: freshView() };
  }
  function dropSet(s) {
    for (const buf of s.buffers) buf.mesh.geometry.dispose();
    scene.remove(s.model);
  }
  // The set drawn, and while a reading is staged the page's model waiting hidden, with its camera.
  let set = newSet();
  let kept = null;
  /** The set whose view state the page sets: its model's, hidden while another is being read. */
  const own = () => (kept ? kept.set : set);
  // The camera follows a staged model as it grows, until the user turns the view.
  let follow = false;
  let grown = false;
  let restyled = false;

  /** A merged buffer of one colour, with room to grow; `parts` [{id, start, count}] in index order. */
  function newBuffer(colour, vertices, indices) {
    const buf = { colour, nv: 0, ni: 0, parts: [], box: new THREE.Box3(), mesh: null, pos: null, nor: null, idx: null };
    allocate(buf, vertices, indices);
    colour.buffers.push(buf);
    set.buffers.push(buf);
    return buf;
  }

  /** Gives `buf` arrays (and a geometry) for at least the given sizes, keeping what it holds. */
  function allocate(buf, vertices, indices) {
    const pos = new Float32Array(vertices * 3);
    const nor = new Float32Array(vertices * 3);
    const idx = new Uint32Array(indices);
    if (buf.pos) {
      pos.set(buf.pos.subarray(0, buf.nv * 3));
      nor.set(buf.nor.subarray(0, buf.nv * 3));
      idx.set(buf.idx.subarray(0, buf.ni));
    }
    Object.assign(buf, { pos, nor, idx });
    const g = new THREE.BufferGeometry();
    g.setAttribute('position', new THREE.BufferAttribute(pos, 3));
    g.setAttribute('normal', new THREE.BufferAttribute(nor, 3));
    g.setIndex(new THREE.BufferAttribute(idx, 1));
    if (buf.mesh) {
      buf.mesh.geometry.dispose();
      buf.mesh.geometry = g;
    } else {
      const mats = [];
      mats[LOOK.base] = buf.colour.material;
      for (const k of ['sel', 'hl', 'new', 'chg', 'ghost']) mats[LOOK[k]] = special[k];
      buf.mesh = new THREE.Mesh(g, mats);
      buf.mesh.matrixAutoUpdate = false;
      set.model.add(buf.mesh);
    }
  }

  /** Moves the pieces that arrived since the last frame into the merged buffers. */
  function merge() {
    const { view, elements } = set;
    if (!set.pending) return;
    for (const colour of set.colours.values()) {
      if (!colour.pending.length) continue;
      // Storey by storey (an element's pieces arrive together): the storey filter cuts few ranges.
      const byStorey = new Map();
      for (const x of colour.pending) {
        const s = view.storeyOf.get(x.id);
        const same = byStorey.get(s);
        if (same) same.push(x);
        else byStorey.set(s, [x]);
      }
      const list = [].concat(...byStorey.values());
      let k = 0;
      while (k < list.length) {
        let buf = colour.buffers[colour.buffers.length - 1];
        const size = (x) => x.p.pos.length / 3;
        if (buf && buf.nv + size(list[k]) > BUFFER_VERTICES) buf = null;
        // The pieces that go into this buffer (a new one takes at least one, however large).
        const room = buf ? BUFFER_VERTICES - buf.nv : Math.max(BUFFER_VERTICES, size(list[k]));
        let nv = 0;
        let ni = 0;
        let end = k;
        while (end < list.length && nv + size(list[end]) <= room) {
          nv += size(list[end]);
          ni += list[end].p.idx.length;
          end++;
        }
        let fresh = !buf;
        if (fresh) buf = newBuffer(colour, nv, ni);
        else if (buf.nv + nv > buf.pos.length / 3 || buf.ni + ni > buf.idx.length) {
          allocate(buf, Math.max(buf.nv + nv, Math.min(BUFFER_VERTICES, 2 * buf.nv)), Math.max(buf.ni + ni, 2 * buf.ni));
          fresh = true;
        }
        const v0 = buf.nv;
        const i0 = buf.ni;
        for (; k < end; k++) {
          const { id, p } = list[k];
          const base = buf.nv;
          buf.pos.set(p.pos, base * 3);
          buf.nor.set(p.nor, base * 3);
          const start = buf.ni;
          for (let j = 0; j < p.idx.length; j++) buf.idx[start + j] = p.idx[j] + base;
          buf.nv += p.pos.length / 3;
          buf.ni += p.idx.length;
          const e = elements.get(id);
          buf.box.union(e.box);
          const last = buf.parts[buf.parts.length - 1];
          if (last && last.id === id && last.start + last.count === start) last.count += p.idx.length;
          else {
            const part = { id, buf, start, count: p.idx.length };
            buf.parts.push(part);
            e.parts.push(part);
          }
        }
        const g = buf.mesh.geometry;
        // A buffer that keeps its arrays sends only what was added.
        for (const a of [g.attributes.position, g.attributes.normal, g.index]) {
          if (!fresh) a.addUpdateRange(a === g.index ? i0 : v0 * 3, a === g.index ? buf.ni - i0 : (buf.nv - v0) * 3);
          a.needsUpdate = true;
        }
        g.boundingSphere = buf.box.getBoundingSphere(new THREE.Sphere());
        g.boundingBox = buf.box.clone();
      }
      colour.pending = [];
    }
    set.pending = 0;
    restyled = false;
  }

  /** The groups of every buffer for the current view state. */
  function restyle() {
    if (restyled) return;
    const look = (id) => lookOf(id, set.view);
    for (const buf of set.buffers) {
      const g = buf.mesh.geometry;
      g.clearGroups();
      for (const x of drawGroups(buf.parts, look)) g.addGroup(x.start, x.count, x.look);
      buf.mesh.visible = g.groups.length > 0;
    }
    restyled = true;
  }

  function prepare() {
    merge();
    restyle();
  }

  let queued = false;
  function draw() {
    if (queued) return;
    queued = true;
    requestAnimationFrame(() => {
      queued = false;
      prepare();
      if (kept && follow && grown) aim();
      grown = false;
      renderer.render(scene, camera);
    });
  }

  function changed() {
    restyled = false;
    draw();
  }

  const size = new THREE.Vector2();
  /** Gives the canvas the size of its container, when that changed. */
  function resize() {
    const w = Math.max(1, host.clientWidth);
    const h = Math.max(1, host.clientHeight);
    if (renderer.getSize(size).x === w && size.y === h && camera.aspect === w / h) return;
    renderer.setSize(w, h, false);
    camera.aspect = w / h;
    camera.updateProjectionMatrix();
    draw();
  }
  const ro = new ResizeObserver(resize);
  ro.observe(host);
  controls.addEventListener('change', draw);
  controls.addEventListener('start', () => {
    follow = false;
  });

  const shown = (id) => lookOf(id, set.view) !== LOOK.hidden;

  /** The box of the given elements, or of every element drawn. */
  function boxOf(ids) {
    const box = new THREE.Box3();
    if (ids) for (const id of ids) {
      const e = set.elements.get(id);
      if (e) box.union(e.box);
    }
    else for (const [id, e] of set.elements) if (shown(id)) box.union(e.box);
    return box;
  }

  /** Points the camera at the given elements (or at every element drawn); false when there is no box. */
  function aim(ids) {
    const box = boxOf(ids);
    const cam = box.isEmpty() ? null : fitCamera({ min: box.min.toArray(), max: box.max.toArray() });
    if (!cam) return false;
    camera.position.set(...cam.position);
    camera.near = cam.near;
    camera.far = cam.far;
    camera.updateProjectionMatrix();
    controls.target.set(...cam.target);
    controls.update();
    return true;
  }

  function fit(ids) {
    if (aim(ids)) draw();
  }

  const cameraState = () => ({ pos: camera.position.clone(), target: controls.target.clone(), near: camera.near, far: camera.far });
  function setCamera(c) {
    camera.position.copy(c.pos);
    camera.near = c.near;
    camera.far = c.far;
    camera.updateProjectionMatrix();
    controls.target.copy(c.target);
    controls.update();
  }

  /** Ends a stage: keeps the staged set and drops the hidden one, or the other way round. */
  function unstage(keep) {
    const { set: hidden, camera: cam } = kept;
    kept = null;
    follow = false;
    if (keep) dropSet(hidden);
    else {
      dropSet(swap(hidden));
      setCamera(cam);
    }
    changed();
  }

  /** Makes `s` the set drawn (the other one hidden) and returns the one that was. */
  function swap(s) {
    const was = set;
    was.model.visible = false;
    s.model.visible = true;
    set = s;
    restyled = false;
    return was;
  }

  const tri = [new THREE.Vector3(), new THREE.Vector3(), new THREE.Vector3()];
  const hitPoint = new THREE.Vector3();
  /** The nearest element hit by `ray` among those drawn and not faded, or null. */
  function nearest(ray) {
    prepare();
    const candidates = [];
    const at = new THREE.Vector3();
    for (const [id, e] of set.elements) {
      if (!pickable(lookOf(id, set.view)) || !ray.intersectBox(e.box, at)) continue;
      candidates.push({ id, e, d: at.distanceTo(ray.origin) });
    }
    candidates.sort((a, b) => a.d - b.d);
    let best = null;
    let bestD = Infinity;
    for (const { id, e, d } of candidates) {
      if (d > bestD) break;
      for (const { buf, start, count } of e.parts) {
        for (let j = start; j < start + count; j += 3) {
          for (let v = 0; v < 3; v++) tri[v].fromArray(buf.pos, buf.idx[j + v] * 3);
          if (!ray.intersectTriangle(tri[0], tri[1], tri[2], false, hitPoint)) continue;
          const dist = hitPoint.distanceTo(ray.origin);
          if (dist < bestD) {
            bestD = dist;
            best = id;
          }
        }
      }
    }
    return best;
  }

  let down = null;
  canvas.addEventListener('pointerdown', (e) => {
    down = { x: e.clientX, y: e.clientY };
  });
  canvas.addEventListener('pointerup', (e) => {
    const click = isClick(down, { x: e.clientX, y: e.clientY });
    down = null;
    // A model still being read is not the page's model yet: clicks on it pick nothing.
    if (click && !kept) onPick(api.pick(e.clientX, e.clientY));
  });
  canvas.addEventListener('dblclick', () => {
    if (set.view.sel !== null) fit([set.view.sel]);
  });

  const api = {
    canvas,
    /** Adds the items of one reader batch: [{id, pieces: [{pos, nor, idx, c}]}] (world coordinates, Y up). */
    add(items) {
      const { elements, colours } = set;
      for (const { id, pieces } of items) {
        for (const p of pieces || []) {
          if (!p.idx?.length || !p.pos?.length) continue;
          let e = elements.get(id);
          if (!e) elements.set(id, (e = { box: new THREE.Box3(), parts: [] }));
          const key = colorKey(p.c);
          let colour = colours.get(key);
          if (!colour) colours.set(key, (colour = { material: baseMaterial(p.c), pending: [], buffers: [] }));
          colour.pending.push({ id, p });
          set.pending++;
          grown = true;
          const a = p.pos;
          const { min, max } = e.box;
          for (let j = 0; j < a.length; j += 3) {
            if (a[j] < min.x) min.x = a[j];
            if (a[j] > max.x) max.x = a[j];
            if (a[j + 1] < min.y) min.y = a[j + 1];
            if (a[j + 1] > max.y) max.y = a[j + 1];
            if (a[j + 2] < min.z) min.z = a[j + 2];
            if (a[j + 2] > max.z) max.z = a[j + 2];
          }
        }
      }
      draw();
    },
    /**
     * Releases every geometry, a staged reading's and the hidden model's too, and resets the view
     * state (the materials stay cached).
     */
    clear() {
      dropSet(set);
      if (kept) dropSet(kept.set);
      kept = null;
      set = newSet();
      changed();
    },
    /**
     * Starts drawing a model being read: the batches added from now on make a new set while the one
     * drawn so far waits hidden, with its view state and camera. The view state setters keep working
     * on the hidden model (the page's), the new one is drawn plain and the camera follows it as it
     * grows until the user turns the view. Returns the stage: `commit()` keeps the new model (with a
     * fresh view state) and drops the hidden one; `revert()` drops the new model and draws the hidden
     * one again, with its view state and camera. A stage ended by another one (which reverts it
     * first) or by `clear` does nothing more.
     */
    stage() {
      if (kept) unstage(false);
      const mine = { set: swap(newSet()), camera: cameraState() };
      kept = mine;
      follow = true;
      grown = false;
      changed();
      return {
        commit: () => kept === mine && unstage(true),
        revert: () => kept === mine && unstage(false),
      };
    },
    /** Element id → storey id ([id, storey] pairs or a Map), for the storey filter. */
    setStoreys(pairs) {
      own().view.storeyOf = new Map(pairs);
      changed();
    },
    /** Shows only the elements of one storey (null: all). */
    filterStorey(storey) {
      own().view.storey = storey ?? null;
      changed();
    },
    /** Highlights `ids`; with `isolate` the other elements are faded (when there is a highlight). */
    highlight(ids, isolate = false) {
      Object.assign(own().view, { hl: new Set(ids || []), isolate: !!isolate });
      changed();
    },
    /** Colours new and changed elements (id → "new" | "chg") and fades the rest; null ends it. */
    paint(changes) {
      own().view.changes = changeMap(changes);
      changed();
    },
    /** Marks the selected element (null: none). */
    select(id) {
      const s = own();
      s.view.sel = s.elements.has(id) ? id : null;
      changed();
    },
    /** The element under a point of the window (client pixels), drawn and not faded, or null. */
    pick(x, y) {
      const r = canvas.getBoundingClientRect();
      if (!r.width || !r.height) return null;
      const ray = new THREE.Raycaster();
      ray.setFromCamera(new THREE.Vector2(((x - r.left) / r.width) * 2 - 1, -((y - r.top) / r.height) * 2 + 1), camera);
      return nearest(ray.ray);
    },
    /**
     * Points the camera at the given elements (or at every element drawn); no box, no change. While
     * a model is staged, elements named are the hidden model's: the camera stays.
     */
    fit(ids) {
      if (!(kept && ids)) fit(ids);
    },
    /**
     * The picture of the given elements, highlighted with the rest faded and the camera fitted (no
     * ids: the view as it is), as a JPEG data URL; "" when the picture cannot be read. The view is
     * left as it was. While a model is staged, the elements named are the hidden model's.
     */
    snapshot(ids) {
      // The page may have been shown just now, before the size observer heard of it.
      resize();
      const staged = ids && kept ? swap(kept.set) : null;
      const { view } = set;
      const saved = { hl: view.hl, isolate: view.isolate, sel: view.sel, camera: cameraState() };
      try {
        if (ids) {
          Object.assign(view, { hl: new Set(ids), isolate: true, sel: null });
          restyled = false;
          aim(ids);
        }
        prepare();
        renderer.render(scene, camera);
        const url = canvas.toDataURL('image/jpeg', 0.8);
        return url.startsWith('data:image/jpeg') ? url : '';
      } catch {
        return '';
      } finally {
        Object.assign(view, { hl: saved.hl, isolate: saved.isolate, sel: saved.sel });
        setCamera(saved.camera);
        if (staged) swap(staged);
        changed();
      }
    },
    /** The dark or the light background. */
    setTheme(isDark) {
      renderer.setClearColor(isDark ? BACKGROUND.dark : BACKGROUND.light);
      draw();
    },
    /** Makes the canvas the size of its container again. */
    resize,
    /** The number of elements drawn (those with geometry that the storey filter leaves). */
    count() {
      let n = 0;
      for (const id of set.elements.keys()) if (shown(id)) n++;
      return n;
    },
    dispose() {
      ro.disconnect();
      controls.dispose();
      api.clear();
      for (const m of [...materials.values(), ...Object.values(special)]) m.dispose();
      renderer.dispose();
      canvas.remove();
    },
  };
  api.setTheme(dark);
  resize();
  return api;
}
