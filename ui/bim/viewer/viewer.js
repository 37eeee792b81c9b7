// The 3-D view of the model: the reader's mesh batches as a scene (one material per colour), orbit
// controls, picking, highlight of the selected element, ghosting of the rest, a storey filter,
// fitting the camera to what is visible, and a PNG snapshot. Drawn only when something changed.

const THREE_URL = new URL('../../vendor/three/three.module.js', import.meta.url).href;
const ORBIT_URL = new URL('../../vendor/three/OrbitControls.js', import.meta.url).href;
const HIGHLIGHT = 0xff8c00;
const GHOST = 0x9aa5b1;
/** A press that moves less than this many pixels before it is released is a click (a pick). */
const CLICK_PX = 4;

/** The cache key of a reader colour [r, g, b, a] (0..1). */
export const colorKey = (c) => c.map((v) => Math.round(Math.min(1, Math.max(0, v)) * 255)).join(',');

/** Loads the 3-D library and builds a viewer inside `host`; `onPick(id | null)` hears clicks. */
export async function createViewer(host, { onPick = () => {} } = {}) {
  const THREE = await import(THREE_URL);
  const { OrbitControls } = await import(ORBIT_URL);

  const renderer = new THREE.WebGLRenderer({ antialias: true, preserveDrawingBuffer: true });
  renderer.setPixelRatio(Math.min(2, globalThis.devicePixelRatio || 1));
  renderer.setClearColor(0xf4f6f8);
  const canvas = renderer.domElement;
  canvas.setAttribute('aria-label', 'Tampilan 3D model');
  host.append(canvas);
  const scene = new THREE.Scene();
  scene.add(new THREE.HemisphereLight(0xffffff, 0x667788, 2.2));
  const sun = new THREE.DirectionalLight(0xffffff, 1.4);
  sun.position.set(1, 2, 1.5);
  scene.add(sun);
  const camera = new THREE.PerspectiveCamera(45, 1, 0.05, 5000);
  camera.position.set(20, 15, 20);
  const controls = new OrbitControls(camera, canvas);
  const model = new THREE.Group();
  scene.add(model);

  const materials = new Map();
  const highlightMat = new THREE.MeshLambertMaterial({ color: HIGHLIGHT, side: THREE.DoubleSide });
  const ghostMat = new THREE.MeshLambertMaterial({ color: GHOST, transparent: true, opacity: 0.12, depthWrite: false, side: THREE.DoubleSide });
  const byId = new Map(); // element id → its meshes
  const storeyOf = new Map();
  const view = { storey: null, ghost: false, sel: null };

  function materialOf(c) {
    const key = colorKey(c);
    let m = materials.get(key);
    if (!m) {
      const a = Math.min(1, Math.max(0, c[3] ?? 1));
      m = new THREE.MeshLambertMaterial({ color: new THREE.Color(c[0], c[1], c[2]), transparent: a < 1, opacity: a, side: THREE.DoubleSide });
      materials.set(key, m);
    }
    return m;
  }

  let queued = false;
  function draw() {
    if (queued) return;
    queued = true;
    requestAnimationFrame(() => {
      queued = false;
      renderer.render(scene, camera);
    });
  }

  function resize() {
    const w = Math.max(1, host.clientWidth);
    const h = Math.max(1, host.clientHeight);
    renderer.setSize(w, h, false);
    camera.aspect = w / h;
    camera.updateProjectionMatrix();
    draw();
  }
  const ro = new ResizeObserver(resize);
  ro.observe(host);
  controls.addEventListener('change', draw);

  /** Shows each element per the storey filter, the selection and ghosting. */
  function restyle() {
    for (const [id, meshes] of byId) {
      const shown = view.storey === null || storeyOf.get(id) === view.storey;
      for (const mesh of meshes) {
        mesh.visible = shown;
        if (id === view.sel) mesh.material = highlightMat;
        else mesh.material = view.ghost && view.sel !== null ? ghostMat : mesh.userData.mat;
      }
    }
    draw();
  }

  function boxOf(ids) {
    const box = new THREE.Box3();
    for (const id of ids) for (const mesh of byId.get(id) || []) if (mesh.visible) box.expandByObject(mesh);
    return box;
  }

  let down = null;
  canvas.addEventListener('pointerdown', (e) => {
    down = { x: e.clientX, y: e.clientY };
  });
  canvas.addEventListener('pointerup', (e) => {
    if (!down || Math.hypot(e.clientX - down.x, e.clientY - down.y) > CLICK_PX) return;
    down = null;
    onPick(api.pickAt(e.clientX, e.clientY));
  });

  const api = {
    canvas,
    /** Adds one batch of the reader: [{id, pieces: [{pos, nor, idx, c}]}]. */
    add(items) {
      for (const { id, pieces } of items) {
        const meshes = byId.get(id) || [];
        for (const p of pieces) {
          const g = new THREE.BufferGeometry();
          g.setAttribute('position', new THREE.BufferAttribute(p.pos, 3));
          g.setAttribute('normal', new THREE.BufferAttribute(p.nor, 3));
          g.setIndex(new THREE.BufferAttribute(p.idx, 1));
          const mesh = new THREE.Mesh(g, materialOf(p.c));
          mesh.userData = { id, mat: mesh.material };
          model.add(mesh);
          meshes.push(mesh);
        }
        byId.set(id, meshes);
      }
      restyle();
    },
    /** Removes every mesh (the materials stay cached). */
    clear() {
      for (const meshes of byId.values()) for (const m of meshes) m.geometry.dispose();
      model.clear();
      byId.clear();
      storeyOf.clear();
      Object.assign(view, { storey: null, sel: null });
      draw();
    },
    /** Element id → storey id, for the storey filter. */
    setStoreys(pairs) {
      storeyOf.clear();
      for (const [id, s] of pairs) storeyOf.set(id, s);
      restyle();
    },
    filterStorey(storey) {
      view.storey = storey;
      restyle();
    },
    select(id) {
      view.sel = byId.has(id) ? id : null;
      restyle();
    },
    setGhost(on) {
      view.ghost = !!on;
      restyle();
    },
    /** Points the camera at the visible elements (or at `ids`). */
    fit(ids = [...byId.keys()]) {
      const box = boxOf(ids);
      if (box.isEmpty()) return;
      const c = box.getCenter(new THREE.Vector3());
      const r = Math.max(0.5, box.getSize(new THREE.Vector3()).length() / 2);
      const dist = r / Math.sin((camera.fov * Math.PI) / 360);
      const dir = new THREE.Vector3(1, 0.8, 1.2).normalize();
      camera.position.copy(c).addScaledVector(dir, dist);
      camera.near = Math.max(0.01, dist / 1000);
      camera.far = dist * 10 + r * 4;
      camera.updateProjectionMatrix();
      controls.target.copy(c);
      controls.update();
      draw();
    },
    /** The element under a point of the window, or null. */
    pickAt(x, y) {
      const r = canvas.getBoundingClientRect();
      const ray = new THREE.Raycaster();
      ray.setFromCamera(new THREE.Vector2(((x - r.left) / r.width) * 2 - 1, -((y - r.top) / r.height) * 2 + 1), camera);
      const hit = ray.intersectObjects(model.children.filter((m) => m.visible), false)[0];
      return hit ? hit.object.userData.id : null;
    },
    /** The current picture as PNG bytes. */
    async snapshot() {
      renderer.render(scene, camera);
      const blob = await new Promise((res) => canvas.toBlob(res, 'image/png'));
      if (!blob) throw new Error('Gambar 3D tidak bisa dibuat.');
      return new Uint8Array(await blob.arrayBuffer());
    },
    get shown() {
      let n = 0;
      for (const meshes of byId.values()) if (meshes.some((m) => m.visible)) n++;
      return n;
    },
    dispose() {
      ro.disconnect();
      controls.dispose();
      api.clear();
      renderer.dispose();
      canvas.remove();
    },
  };
  resize();
  return api;
}
