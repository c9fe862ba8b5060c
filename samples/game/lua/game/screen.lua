-- The sample screen: a copy of the main scene's "SamplePanel" template in the window layer, filled in
-- through UIUtil, with a progress bar that fills and a toast that rises. Needs the main scene's UI
-- (keel lua --scene samples/game/bundles/scenes/main.scene); without it there is no screen to build.
local screen = {}

local kWindowLayer = 1
local kFillDelaySeconds = 0.1
local kFilled = 0.6

function screen.Show()
  local manager = UIManager.Instance
  if manager == nil then
    Log.log("screen: the scene has no UIManager, so there is no sample screen")
    return nil
  end
  local templates = manager:GetOthersByName("Templates")
  local panel = UIUtil.InstantiateTrans(UIUtil.FindSceneNode(templates, "SamplePanel", true),
                                        manager:GetRoot(kWindowLayer), "SamplePanel")
  UIUtil.SetText(panel, "Keel sample", "title")
  UIUtil.SetTextWithColor(panel, "built by main.LuaStart through UIUtil", "9FB3D9", "message")
  UIUtil.SetText(panel, "Press me", "button/label")
  UIUtil.SetOnClickBTN(panel, function(button)
    UIUtil.Tips("pressed " .. UIUtil.GetName(button, ""))
  end, "button")
  -- The bar's own start shows its template's empty run; the scripts' run follows it.
  local bar = UIUtil.GetComponent(panel, "ProgressBar", "progress")
  Util.DelayCallback(kFillDelaySeconds, function() bar:SetProgress(0, kFilled) end, 1)
  UIUtil.Tips("welcome to the sample")
  return panel
end

return screen
