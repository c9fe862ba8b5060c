/*
 * Serves fixed texts from three compiled-in maps, one per language, that share one set of keys. A
 * lookup asks LanguageUtil for the current language, picks a map from it and copies the text out.
 * The first lookup may itself choose the language, because GetCurLanguageStr runs
 * LanguageUtil::Init when that has not happened yet. The maps are filled during static
 * initialisation and are constant afterwards, so a lookup made while another global is being
 * constructed could meet a map that does not exist yet.
 */
#include "client/lang/LanguageText.h"

#include "client/lang/LanguageUtil.h"

// The texts keep their exact spacing: t18 ends with a blank in Chinese and English only.
const std::map<std::string, std::string, std::less<>> LanguageText::Language_cn = {
    {"t1", "正在进入游戏，请稍后"},
    {"t2", "提示"},
    {"t3", "退出"},
    {"t4", "重试"},
    {"t5", "加载失败,请检查磁盘空间是否足够"},
    {"t6", "网络连接异常,请检查网络"},
    {"t7", "确定"},
    {"t8", "正在检查更新"},
    {"t9", "网络连接异常，检查更新失败，请重试"},
    {"t10", "检查更新成功，开始下载文件"},
    {"t11", "无可更新内容，检测发生异常，请重试"},
    {"t12", "检查到版本更新\n需下载{0}M文件"},
    {"t13", "网络连接异常，下载失败，请重试"},
    {"t14", "文件Md5异常,下载失败，请重试"},
    {"t15", "检查更新完成，即将进入游戏"},
    {"t16", "发现新版本，请前往商店更新"},
    {"t17", "前往更新"},
    {"t18", "文件下载中：{0}% "},
    {"t19", "下载速度: <color=#eeaf16>{0}Kb/s</color>"},
    {"t20", "立即更新"},
    {"t21", "SDK初始化失败,请重试"},
    {"t22", "当前无网络,请允许使用网络"},
};

// The {0} marks stay in the stored text and Get hands them out unfilled, so a caller has to put
// the number in. A new key belongs in all three maps, since Get does not turn to another language
// for a single missing key. t12 is one line here, while the Chinese and Russian texts break after
// their first sentence.
const std::map<std::string, std::string, std::less<>> LanguageText::Language_en = {
    {"t1", "Resource loading, without consuming data"},
    {"t2", "Tip"},
    {"t3", "Quit"},
    {"t4", "Retry"},
    {"t5", "Loading failed. Check if there is enough memory."},
    {"t6", "Network connection error. Please check your connection."},
    {"t7", "Confirm"},
    {"t8", "Checking for updates"},
    {"t9", "Network connection error. Update check failed. Please try again."},
    {"t10", "Update check completed. Start downloading files."},
    {"t11", "No content to update. Detection error. Please try again."},
    {"t12", "Version update detected. {0}M files need to be downloaded."},
    {"t13", "Network connection error. Download failed. Please try again."},
    {"t14", "File Md5 error. Download failed. Please try again."},
    {"t15", "Update check done. About to enter the game."},
    {"t16", "New version found. Visit the store to update."},
    {"t17", "Go to Update"},
    {"t18", "Downloading file: {0}% "},
    {"t19", "Download speed: <color=#eeaf16>{0} Kb/s</color>"},
    {"t20", "Update now"},
    {"t21", "SDK initialization failed. Try again."},
    {"t22", "There is currently no network, please allow the use of the network"},
};

// t12 has the Cyrillic letter after {0}.
const std::map<std::string, std::string, std::less<>> LanguageText::Language_Russian = {
    {"t1", "Вход в игру, пожалуйста, подождите"},
    {"t2", "Подсказка"},
    {"t3", "Выход"},
    {"t4", "Повторить"},
    {"t5", "Ошибка загрузки, пожалуйста, проверьте, достаточно ли места на диске"},
    {"t6", "Ошибка сетевого подключения, пожалуйста, проверьте сеть"},
    {"t7", "Подтвердить"},
    {"t8", "Проверка обновлений"},
    {"t9", "Ошибка сетевого подключения, проверка обновлений не удалась, пожалуйста, повторите"},
    {"t10", "Проверка обновлений успешна, начинается загрузка файлов"},
    {"t11", "Нет доступных обновлений, обнаружена ошибка, пожалуйста, повторите"},
    {"t12", "Обнаружено обновление версии\nНеобходимо загрузить {0}М файлов"},
    {"t13", "Ошибка сетевого подключения, загрузка не удалась, пожалуйста, повторите"},
    {"t14", "Ошибка Md5 файла, загрузка не удалась, пожалуйста, повторите"},
    {"t15", "Проверка обновлений завершена, скоро вход в игру"},
    {"t16", "Обнаружена новая версия, пожалуйста, обновите в магазине"},
    {"t17", "Перейти к обновлению"},
    {"t18", "Загрузка файла: {0}%"},
    {"t19", "Скорость загрузки: <color=#eeaf16>{0}Kb/s</color>"},
    {"t20", "Обновить сейчас"},
    {"t21", "Ошибка инициализации SDK, пожалуйста, повторите"},
    {"t22", "Нет сетевого подключения, пожалуйста, разрешите использование сети"},
};

std::string LanguageText::Get(std::string_view key) {
  const std::string language = LanguageUtil::GetCurLanguageStr();
  // "tc" and "vn" are valid current languages, yet both end at the English map here; traditional
  // Chinese does not borrow the simplified texts.
  const auto& table = language == "cn" ? Language_cn : language == "Russian" ? Language_Russian : Language_en;
  // std::less<> lets find compare the string_view with the stored keys directly, without building
  // a std::string for the search.
  const auto found = table.find(key);
  return found == table.end() ? std::string() : found->second;
}
