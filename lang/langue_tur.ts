<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr_TR" sourcelanguage="zh_CN">
<context>
    <name>MainWindow</name>
    <message>
        <source>澜岳设备配置工具</source>
        <translation>Yapılandırma Aracı</translation>
    </message>
    <message>
        <source>雷达搜索配置</source>
        <translation>Radar Arama Aracı</translation>
    </message>
    <message>
        <source>雷达批量处理</source>
        <translation>Cihaz Toplu İşleme</translation>
    </message>
    <message>
        <source>绑定IP：</source>
        <translation>Bağlanılan IP adresi:</translation>
    </message>
    <message>
        <source>旧协议</source>
        <translation>Eski protokol</translation>
    </message>
    <message>
        <source>新协议</source>
        <translation>Yeni protokol</translation>
    </message>
    <message>
        <source>新协议支持IPV6</source>
        <translation>Yeni protokol IPV6'yı destekler</translation>
    </message>
    <message>
        <source>筛选IP：</source>
        <translation>IP filtresi:</translation>
    </message>
    <message>
        <source>.</source>
        <translation>.</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Yenile</translation>
    </message>
    <message>
        <source>手动添加设备</source>
        <translation>Cihazları elle ekle</translation>
    </message>
    <message>
        <source>导出参数</source>
        <translation>Parametreleri dışa aktar</translation>
    </message>
    <message>
        <source>导入参数到雷达</source>
        <translation>Parametreleri radara aktar</translation>
    </message>
    <message>
        <source>加载显示参数</source>
        <translation>Görüntüleme parametrelerini yükle</translation>
    </message>
    <message>
        <source>导出设备信息</source>
        <translation>Cihaz bilgilerini dışa aktar</translation>
    </message>
    <message>
        <source>更新日志</source>
        <translation>Güncelleme günlüğü</translation>
    </message>
    <message>
        <source>网络参数</source>
        <translation>Ağ parametreleri</translation>
    </message>
    <message>
        <source>IP:</source>
        <translation>IP:</translation>
    </message>
    <message>
        <source>网关:</source>
        <translation>Ağ geçidi:</translation>
    </message>
    <message>
        <source>子网掩码:</source>
        <translation>Alt ağ maskesi:</translation>
    </message>
    <message>
        <source>命名:</source>
        <translation>Ad:</translation>
    </message>
    <message>
        <source>固件版本:</source>
        <translation>Donanım yazılımı sürümü:</translation>
    </message>
    <message>
        <source>软件版本:</source>
        <translation>Yazılım sürümü:</translation>
    </message>
    <message>
        <source>设备标识:</source>
        <translation>Cihaz tipi:</translation>
    </message>
    <message>
        <source>MAC:</source>
        <translation>MAC:</translation>
    </message>
    <message>
        <source>序列号:</source>
        <translation>Seri numarası:</translation>
    </message>
    <message>
        <source>目标数据格式:</source>
        <translation>Hedef veri biçimi:</translation>
    </message>
    <message>
        <source>协议类型:</source>
        <translation>Protokol tipi:</translation>
    </message>
    <message>
        <source>IPV6地址:</source>
        <translation>IPV6 adresi:</translation>
    </message>
    <message>
        <source>IPV6子网掩码:</source>
        <translation>IPV6 alt ağ maskesi:</translation>
    </message>
    <message>
        <source>IPV6网关:</source>
        <translation>IPV6 ağ geçidi:</translation>
    </message>
    <message>
        <source>摄像头个数:</source>
        <translation>Kamera sayısı:</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>2</source>
        <translation>2</translation>
    </message>
    <message>
        <source>3</source>
        <translation>3</translation>
    </message>
    <message>
        <source>4</source>
        <translation>4</translation>
    </message>
    <message>
        <source>A</source>
        <translation>A</translation>
    </message>
    <message>
        <source>B</source>
        <translation>B</translation>
    </message>
    <message>
        <source>C</source>
        <translation>C</translation>
    </message>
    <message>
        <source>D</source>
        <translation>D</translation>
    </message>
    <message>
        <source>修改网络参数</source>
        <translation>Ağ parametrelerini değiştir</translation>
    </message>
    <message>
        <source>固化网络参数</source>
        <translation>Ağ parametrelerini kalıcı kaydet</translation>
    </message>
    <message>
        <source>制造商标识:</source>
        <translation>Üretici kimliği:</translation>
    </message>
    <message>
        <source>修改单板参数</source>
        <translation>Kart parametrelerini değiştir</translation>
    </message>
    <message>
        <source>固化单板参数</source>
        <translation>Kart parametrelerini kalıcı kaydet</translation>
    </message>
    <message>
        <source>摄像头参数</source>
        <translation>Kamera parametreleri</translation>
    </message>
    <message>
        <source>升级</source>
        <translation>Yükseltme</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>新升级协议</source>
        <translation>Yeni güncelleme protokolü</translation>
    </message>
    <message>
        <source>快速升级</source>
        <translation>Hızlı yükseltme modu</translation>
    </message>
    <message>
        <source>升级单板</source>
        <translation>Kartı yükselt</translation>
    </message>
    <message>
        <source>操作</source>
        <translation>İşlem</translation>
    </message>
    <message>
        <source>雷达正北方位角:</source>
        <translation>Azimut:</translation>
    </message>
    <message>
        <source>雷达滚转角:</source>
        <translation>Radar yuvarlanma açısı:</translation>
    </message>
    <message>
        <source>雷达俯仰角:</source>
        <translation>Radar yunuslama açısı:</translation>
    </message>
    <message>
        <source>雷达经度:</source>
        <translation>Radar boylamı:</translation>
    </message>
    <message>
        <source>雷达纬度:</source>
        <translation>Radar enlemi:</translation>
    </message>
    <message>
        <source>时间：:</source>
        <translation>Zaman:</translation>
    </message>
    <message>
        <source>GPS锁定标志</source>
        <translation>GPS kilit işareti</translation>
    </message>
    <message>
        <source>获取GPS位置</source>
        <translation>GPS konumunu al</translation>
    </message>
    <message>
        <source>旧端口</source>
        <translation>Eski port</translation>
    </message>
    <message>
        <source>新端口</source>
        <translation>Yeni port</translation>
    </message>
    <message>
        <source>打开SSH</source>
        <translation>SSH'yi aç</translation>
    </message>
    <message>
        <source>关闭SSH</source>
        <translation>SSH'yi kapat</translation>
    </message>
    <message>
        <source>雷达重启</source>
        <translation>Radarı yeniden başlat</translation>
    </message>
    <message>
        <source>设备IP</source>
        <translation>Cihaz IP</translation>
    </message>
    <message>
        <source>子网掩码</source>
        <translation>Alt ağ maskesi</translation>
    </message>
    <message>
        <source>网关</source>
        <translation>Ağ geçidi</translation>
    </message>
    <message>
        <source>MAC地址</source>
        <translation>MAC adresi</translation>
    </message>
    <message>
        <source>序列号</source>
        <translation>Seri numarası</translation>
    </message>
    <message>
        <source>设备标识</source>
        <translation>Cihaz tipi</translation>
    </message>
    <message>
        <source>协议类型</source>
        <translation>Protokol tipi</translation>
    </message>
    <message>
        <source>目标数据格式</source>
        <translation>Hedef veri biçimi</translation>
    </message>
    <message>
        <source>固件版本</source>
        <translation>Donanım yazılımı sürümü</translation>
    </message>
    <message>
        <source>软件版本</source>
        <translation>Yazılım sürümü</translation>
    </message>
    <message>
        <source>命名</source>
        <translation>Ad</translation>
    </message>
    <message>
        <source>TessaroNXK协议</source>
        <translation>Tessaro NXK Protokolü</translation>
    </message>
    <message>
        <source>Orvane协议</source>
        <translation>Orvane protokolü</translation>
    </message>
    <message>
        <source>未知：%1</source>
        <translation>Bilinmeyen:%1</translation>
    </message>
    <message>
        <source>目标格式%1</source>
        <translation>Hedef veri paketi%1</translation>
    </message>
    <message>
        <source>目标数据包0</source>
        <translation>Hedef veri paketi 0</translation>
    </message>
    <message>
        <source>目标数据包1</source>
        <translation>Hedef veri paketi 1</translation>
    </message>
    <message>
        <source>目标数据包2</source>
        <translation>Hedef veri paketi 2</translation>
    </message>
    <message>
        <source>目标数据包3</source>
        <translation>Hedef veri paketi 3</translation>
    </message>
    <message>
        <source>目标数据包4</source>
        <translation>Hedef veri paketi 4</translation>
    </message>
    <message>
        <source>目标数据包5</source>
        <translation>Hedef veri paketi 5</translation>
    </message>
    <message>
        <source>目标数据包6</source>
        <translation>Hedef veri paketi 6</translation>
    </message>
    <message>
        <source>目标数据包7</source>
        <translation>Hedef veri paketi 7</translation>
    </message>
    <message>
        <source>目标数据包%1</source>
        <translation>Hedef veri paketi %1</translation>
    </message>
    <message>
        <source>_客户版</source>
        <translation>_KullanıcıSürümü</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>sil</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>İpuçları</translation>
    </message>
    <message>
        <source>IPV6 地址无效</source>
        <translation>Geçersiz IPV6 adresi</translation>
    </message>
    <message>
        <source>IPV6 网关无效</source>
        <translation>Geçersiz IPV6 ağ geçidi</translation>
    </message>
    <message>
        <source>IPV4 地址不能为空或 0.0.0.0</source>
        <translation>IPV4 adresi boş veya 0.0.0.0 olamaz</translation>
    </message>
    <message>
        <source>IPV4 地址无效：须为其子网内的主机地址，不能是子网的网络地址或广播地址、0.x.x.x 或 224.0.0.0 及以上的地址</source>
        <translation>Geçersiz IPV4 adresi: alt ağındaki bir ana bilgisayar adresi olmalıdır; alt ağın ağ veya yayın adresi, 0.x.x.x ya da 224.0.0.0 ve üzeri olamaz</translation>
    </message>
    <message>
        <source>子网掩码无效：须为连续的 1 后接连续的 0，且不能是 0.0.0.0</source>
        <translation>Geçersiz alt ağ maskesi: birlerin ardından sıfırlar gelmelidir ve 0.0.0.0 olamaz</translation>
    </message>
    <message>
        <source>网关无效：须为 0.0.0.0，或 IPV4 地址所在子网内除该地址外的主机地址</source>
        <translation>Geçersiz ağ geçidi: 0.0.0.0 ya da IPV4 adresinin alt ağında, adresin kendisi dışındaki bir ana bilgisayar adresi olmalıdır</translation>
    </message>
    <message>
        <source>正在获取单板参数,请稍后...</source>
        <translation>Kart parametreleri alınıyor, lütfen bekleyin...</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Hata</translation>
    </message>
    <message>
        <source>获取单板参数失败！</source>
        <translation>Kart parametreleri okunamadı!</translation>
    </message>
    <message>
        <source>修改单板参数成功！</source>
        <translation>Kart parametreleri başarıyla değiştirildi!</translation>
    </message>
    <message>
        <source>修改单板参数失败！</source>
        <translation>Kart parametreleri değiştirilemedi!</translation>
    </message>
    <message>
        <source>_修改摄像机参数版本</source>
        <translation>_Kamera Parametresi Değiştirme Sürümü</translation>
    </message>
    <message>
        <source>选择文件</source>
        <translation>Dosya seç</translation>
    </message>
    <message>
        <source>信息</source>
        <translation>Bilgi</translation>
    </message>
    <message>
        <source>请选择升级固件</source>
        <translation>Lütfen donanım yazılımını seçin</translation>
    </message>
    <message>
        <source>读取固件失败</source>
        <translation>Donanım yazılımı okunamadı</translation>
    </message>
    <message>
        <source>文件格式错误</source>
        <translation>Dosya biçimi hatası</translation>
    </message>
    <message>
        <source>设备标识不符，升级失败</source>
        <translation>Cihaz kimliği eşleşmiyor,  yükseltme başarısız</translation>
    </message>
    <message>
        <source>升级固件%1</source>
        <translation>Donanım yazılımı yükseltme %1</translation>
    </message>
    <message>
        <source>成功</source>
        <translation>Başarılı</translation>
    </message>
    <message>
        <source>失败</source>
        <translation>Başarısız</translation>
    </message>
    <message>
        <source>获取失败!</source>
        <translation>Alınamadı!</translation>
    </message>
    <message>
        <source>帧类型或命令类型错误!</source>
        <translation>Çerçeve türü veya komut türü hatası!</translation>
    </message>
    <message>
        <source>锁定</source>
        <translation>Kilitli</translation>
    </message>
    <message>
        <source>未锁定</source>
        <translation>Kilitli değil</translation>
    </message>
    <message>
        <source>正常</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>不支持定位</source>
        <translation>Konum belirleme desteklenmiyor</translation>
    </message>
    <message>
        <source>未搜到星</source>
        <translation>Uydu bulunamadı</translation>
    </message>
    <message>
        <source>不支持姿态获取</source>
        <translation>Duruş bilgisi alma desteklenmiyor</translation>
    </message>
    <message>
        <source>磁力计未校准</source>
        <translation>Manyetometre kalibre edilmedi</translation>
    </message>
    <message>
        <source>;</source>
        <translation>;</translation>
    </message>
    <message>
        <source>连接雷达超时</source>
        <translation>Radar bağlantısı zaman aşımı</translation>
    </message>
    <message>
        <source>发送失败</source>
        <translation>Gönderme başarısız</translation>
    </message>
    <message>
        <source>发送完成</source>
        <translation>Gönderme tamamlandı</translation>
    </message>
    <message>
        <source>选择存储文件</source>
        <translation>Lütfen kayıt dosyasını seçin</translation>
    </message>
    <message>
        <source>打开文件失败</source>
        <translation>Dosya açılamadı</translation>
    </message>
    <message>
        <source>写入文件失败</source>
        <translation>Dosyaya yazılamadı</translation>
    </message>
    <message>
        <source>导出完成</source>
        <translation>Dışa aktarma tamamlandı</translation>
    </message>
    <message>
        <source>保存成功!</source>
        <translation>Başarıyla kaydedildi !</translation>
    </message>
    <message>
        <source>保存失败!</source>
        <translation>Kaydetme başarısız!</translation>
    </message>
    <message>
        <source>参数文件异常!长度</source>
        <translation>Parametre dosyası hatalı! Uzunluk</translation>
    </message>
    <message>
        <source>是否导入参数？导入参数需要重启雷达，请等待一段时间</source>
        <translation>Parametreler içe aktarılsın mı? Parametrelerin içe aktarılması radarın yeniden başlatılmasını gerektirir. Lütfen bir süre bekleyin</translation>
    </message>
    <message>
        <source>参数文件异常!校验值异常</source>
        <translation>Parametre dosyası hatalı! Sağlama değeri hatalı</translation>
    </message>
    <message>
        <source>参数文件异常!长度异常</source>
        <translation>Parametre dosyası hatalı! Uzunluk hatalı</translation>
    </message>
    <message>
        <source>雷达:%1</source>
        <translation>Radar:%1</translation>
    </message>
    <message>
        <source>导入参数成功!</source>
        <translation>Parametreler başarıyla içe aktarıldı !</translation>
    </message>
    <message>
        <source>网络参数导入失败!</source>
        <translation>Ağ parametreleri içe aktarılamadı!</translation>
    </message>
    <message>
        <source>单板参数导入失败!</source>
        <translation>Kart parametreleri içe aktarılamadı!</translation>
    </message>
    <message>
        <source>参数文件的设备类型与所选设备不符!</source>
        <translation>Parametre dosyası başka bir cihaz türüne ait!</translation>
    </message>
    <message>
        <source>未读取到所选设备的单板参数!</source>
        <translation>Seçili cihazın kart parametreleri okunmadı!</translation>
    </message>
    <message>
        <source>正在导入参数,请等待导入结束!</source>
        <translation>Parametreler içe aktarılıyor, lütfen içe aktarma bitene kadar bekleyin!</translation>
    </message>
</context>
<context>
    <name>VzFirmwareUpdaterNew</name>
    <message>
        <source>成功</source>
        <translation>Successful</translation>
    </message>
    <message>
        <source>升级数据包反馈--错误有效长度</source>
        <translation>Upgrade packet feedback - incorrect effective length</translation>
    </message>
    <message>
        <source>升级数据包反馈--CRC校验错误</source>
        <translation>Upgrade packet feedback - CRC check error</translation>
    </message>
    <message>
        <source>升级数据包反馈--MD5不一致</source>
        <translation>Upgrade packet feedback - MD5 mismatch</translation>
    </message>
    <message>
        <source>升级数据包反馈--当前通道的帧序号错误</source>
        <translation>Upgrade packet feedback - The frame number of the current channel is incorrect</translation>
    </message>
    <message>
        <source>升级文件校验--文件长度异常</source>
        <translation>Upgrade file verification - abnormal file length</translation>
    </message>
    <message>
        <source>升级文件校验--内部文件创建异常</source>
        <translation>Upgrade file verification - internal file creation exception</translation>
    </message>
    <message>
        <source>升级文件校验--内部文件MD5校验失败</source>
        <translation>Upgrade file verification - Internal file MD5 verification failed</translation>
    </message>
    <message>
        <source>协议确认反馈--CRC校验错误</source>
        <translation>Protocol Confirmation Feedback-CRC Error</translation>
    </message>
    <message>
        <source>协议确认反馈--错误有效长度</source>
        <translation>Protocol Confirmation Feedback-Error Valid PacketLen</translation>
    </message>
    <message>
        <source>协议确认反馈--MD5不一致</source>
        <translation>Protocol Confirmation Feedback-MD5 Not Same</translation>
    </message>
    <message>
        <source>协议确认反馈--单帧长度设置异常</source>
        <translation>Protocol Confirmation Feedback - Abnormal Single Frame Length Setting</translation>
    </message>
    <message>
        <source>协议确认反馈--通道个数设置错误</source>
        <translation>Protocol Confirmation Feedback - Incorrect Channel Count Setting</translation>
    </message>
    <message>
        <source>协议确认反馈--内部内存错误</source>
        <translation>Protocol Confirmation Feedback - Internal Memory Error</translation>
    </message>
    <message>
        <source>协议获取反馈--CRC校验错误</source>
        <translation>Get Portocol Feedback-CRC Error</translation>
    </message>
    <message>
        <source>协议获取反馈--DEV FLAG不一致校验错误</source>
        <translation>Get Portocol Feedback-DEV FLAG Not Same</translation>
    </message>
    <message>
        <source>协议获取反馈--VER CTL版本不匹配</source>
        <translation>Get Portocol Feedback-VER CTL Not Same</translation>
    </message>
    <message>
        <source>协议获取反馈--错误有效长度</source>
        <translation>Get Portocol Feedback-Error Valid PacketLen</translation>
    </message>
    <message>
        <source>协议获取反馈--MD5不一致</source>
        <translation>Get Portocol Feedback-MD5 Not Same</translation>
    </message>
    <message>
        <source>协议获取反馈--检测到相同文件</source>
        <translation>Get Portocol Feedback-Detected Identical Files</translation>
    </message>
    <message>
        <source>协议获取反馈--断点续传</source>
        <translation>Get Portocol Feedback-Resume From Breakpoint</translation>
    </message>
    <message>
        <source>协议获取反馈--版本过老</source>
        <translation>Get Portocol Feedback-Old Version</translation>
    </message>
    <message>
        <source>升级连接多次断开</source>
        <translation>Yükseltme bağlantısı defalarca koptu</translation>
    </message>
</context>
<context>
    <name>VzRadarManager</name>
    <message>
        <source>修改成功</source>
        <translation>Değişiklik başarılı</translation>
    </message>
    <message>
        <source>切换成功</source>
        <translation>Geçiş başarılı</translation>
    </message>
    <message>
        <source>修改失败</source>
        <translation>Değişiklik başarısız</translation>
    </message>
    <message>
        <source>修改超时</source>
        <translation>Değişiklik zaman aşımı</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>İpucu</translation>
    </message>
    <message>
        <source>绑定的IP地址不在本机任何网卡上</source>
        <translation>Bağlama IP adresi bu bilgisayarın hiçbir ağ arabiriminde değil</translation>
    </message>
</context>
<context>
    <name>VzRadarSearchBase</name>
    <message>
        <source>北</source>
        <translation>Kuzey</translation>
    </message>
    <message>
        <source>东北</source>
        <translation>Kuzeydoğu</translation>
    </message>
    <message>
        <source>东</source>
        <translation>Doğu</translation>
    </message>
    <message>
        <source>东南</source>
        <translation>Güneydoğu</translation>
    </message>
    <message>
        <source>南</source>
        <translation>Güney</translation>
    </message>
    <message>
        <source>西南</source>
        <translation>Güneybatı</translation>
    </message>
    <message>
        <source>西</source>
        <translation>Batı</translation>
    </message>
    <message>
        <source>西北</source>
        <translation>Kuzeybatı</translation>
    </message>
    <message>
        <source>中</source>
        <translation>Merkez</translation>
    </message>
    <message>
        <source>未定义</source>
        <translation>Tanımsız</translation>
    </message>
</context>
<context>
    <name>vzConfigRadar</name>
    <message>
        <source>开始处理</source>
        <translation>Start to process</translation>
    </message>
    <message>
        <source>停止操作</source>
        <translation>Stop operation</translation>
    </message>
    <message>
        <source>连接雷达超时</source>
        <translation>Connected radar timeout</translation>
    </message>
    <message>
        <source>连接成功</source>
        <translation>Connect successfully</translation>
    </message>
    <message>
        <source>发送成功</source>
        <translation>Send successfully</translation>
    </message>
    <message>
        <source>获取参数成功</source>
        <translation>Successfully obtained parameters</translation>
    </message>
    <message>
        <source>写入参数完成</source>
        <translation>Writing parameters completed</translation>
    </message>
    <message>
        <source>配置参数成功</source>
        <translation>Parameter configuration successful</translation>
    </message>
    <message>
        <source>接收配置参数返回:%1</source>
        <translation>Received configuration parameter return:%1</translation>
    </message>
    <message>
        <source>接收配置参数返回超时:%1</source>
        <translation>Receiving configuration parameters returned timeout:%1</translation>
    </message>
    <message>
        <source>设置重启成功失败</source>
        <translation>Setting reboot failed successfully</translation>
    </message>
    <message>
        <source>发送失败</source>
        <translation>Send failed</translation>
    </message>
    <message>
        <source>获取的参数无效</source>
        <translation>The parameters obtained are invalid</translation>
    </message>
    <message>
        <source>配置参数失败</source>
        <translation>Parameter configuration failed</translation>
    </message>
</context>
<context>
    <name>vzNormalSingleParamForm</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>单板参数</source>
        <translation>Kart parametreleri</translation>
    </message>
    <message>
        <source>雷达正北方位角:</source>
        <translation>Azimut:</translation>
    </message>
    <message>
        <source>雷达滚转角:</source>
        <translation>Radar yuvarlanma açısı:</translation>
    </message>
    <message>
        <source>雷达俯仰角:</source>
        <translation>Radar yunuslama açısı:</translation>
    </message>
    <message>
        <source>雷达经度:</source>
        <translation>Radar boylamı:</translation>
    </message>
    <message>
        <source>雷达纬度:</source>
        <translation>Radar enlemi:</translation>
    </message>
    <message>
        <source>雷达高度:</source>
        <translation>Radar yüksekliği:</translation>
    </message>
    <message>
        <source>雷达水平偏移角度:</source>
        <translation>Radar yatay ofset açısı:</translation>
    </message>
    <message>
        <source>频点:</source>
        <translation>Frekans bandı:</translation>
    </message>
    <message>
        <source>时间：:</source>
        <translation>Zaman:</translation>
    </message>
    <message>
        <source>yyyy/MM/dd HH:mm:ss</source>
        <translation>yyyy/MM/dd HH:mm:ss</translation>
    </message>
    <message>
        <source>对时方式</source>
        <translation>Zamanlama modu</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Kapalı</translation>
    </message>
    <message>
        <source>NTP对时</source>
        <translation>NTP zamanlaması</translation>
    </message>
    <message>
        <source>GPS对时</source>
        <translation>GPS zamanlaması</translation>
    </message>
    <message>
        <source>PTP对时</source>
        <translation>PTP zamanlaması</translation>
    </message>
    <message>
        <source>近距离横穿使能</source>
        <translation>Yakın mesafe geçiş etkin</translation>
    </message>
    <message>
        <source>频点个数</source>
        <translation>Frekans bandı sayısı</translation>
    </message>
    <message>
        <source>同步系统时间</source>
        <translation>Sistem saatini eşitle</translation>
    </message>
    <message>
        <source>检测门限:</source>
        <translation>Algılama eşiği:</translation>
    </message>
    <message>
        <source>CFAR门限:</source>
        <translation>CFAR eşiği:</translation>
    </message>
    <message>
        <source>距离单元:</source>
        <translation>Mesafe birimi:</translation>
    </message>
    <message>
        <source>杂波单元数:</source>
        <translation>Kargaşa birimi sayısı:</translation>
    </message>
    <message>
        <source>滤波单元数:</source>
        <translation>Filtreleme birimi sayısı:</translation>
    </message>
    <message>
        <source>积累周期:</source>
        <translation>Birikim döngüsü:</translation>
    </message>
    <message>
        <source>2048</source>
        <translation>2048</translation>
    </message>
    <message>
        <source>1024</source>
        <translation>1024</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>帧率:</source>
        <translation>Kare hızı:</translation>
    </message>
    <message>
        <source>低帧率</source>
        <translation>Düşük kare hızı</translation>
    </message>
    <message>
        <source>高帧率</source>
        <translation>Yüksek kare hızı</translation>
    </message>
    <message>
        <source>遗忘因子(帧):</source>
        <translation>Unutma faktörü (kare):</translation>
    </message>
    <message>
        <source>天线指向:</source>
        <translation>Anten yönü:</translation>
    </message>
    <message>
        <source>自动扫描</source>
        <translation>Otomatik tarama</translation>
    </message>
    <message>
        <source>左</source>
        <translation>Sol</translation>
    </message>
    <message>
        <source>中</source>
        <translation>Orta</translation>
    </message>
    <message>
        <source>右</source>
        <translation>Sağ</translation>
    </message>
    <message>
        <source>雷达自检状态:</source>
        <translation>Radar öz denetim durumu:</translation>
    </message>
    <message>
        <source>功率:</source>
        <translation>Güç:</translation>
    </message>
    <message>
        <source>跟踪灵敏度:</source>
        <translation>İzleme hassasiyeti:</translation>
    </message>
    <message>
        <source>杂波图多普勒单元:</source>
        <translation>Kargaşa Doppler birimi:</translation>
    </message>
    <message>
        <source>横穿门限:</source>
        <translation>Geçiş eşiği:</translation>
    </message>
    <message>
        <source>周期</source>
        <translation>Döngü</translation>
    </message>
    <message>
        <source>VTUNE1</source>
        <translation>VTUNE1</translation>
    </message>
    <message>
        <source>VTUNE2</source>
        <translation>VTUNE2</translation>
    </message>
    <message>
        <source>横穿使能</source>
        <translation>Geçiş etkin</translation>
    </message>
    <message>
        <source>雷达校时测试</source>
        <translation>Radar zaman ayarı testi</translation>
    </message>
    <message>
        <source>波形模式</source>
        <translation>Dalga biçimi modu</translation>
    </message>
    <message>
        <source>安装俯仰角</source>
        <translation>Montaj yunuslama açısı</translation>
    </message>
    <message>
        <source>0.1°</source>
        <translation>0.1°</translation>
    </message>
    <message>
        <source>安装高度</source>
        <translation>Montaj yüksekliği</translation>
    </message>
    <message>
        <source>0.1m</source>
        <translation>0.1m</translation>
    </message>
    <message>
        <source>CFAR1门限:</source>
        <translation>CFAR1 eşiği:</translation>
    </message>
    <message>
        <source>CFAR2门限:</source>
        <translation>CFAR2 eşiği:</translation>
    </message>
    <message>
        <source>AZIM:</source>
        <translation>AZIM:</translation>
    </message>
    <message>
        <source>DFFT:</source>
        <translation>DFFT:</translation>
    </message>
    <message>
        <source>微波板版本:</source>
        <translation>Mikrodalga kartı sürümü:</translation>
    </message>
    <message>
        <source>默认</source>
        <translation>Varsayılan</translation>
    </message>
    <message>
        <source>600米</source>
        <translation>600m</translation>
    </message>
    <message>
        <source>500米</source>
        <translation>500m</translation>
    </message>
    <message>
        <source>400米</source>
        <translation>400m</translation>
    </message>
    <message>
        <source>350米</source>
        <translation>350m</translation>
    </message>
    <message>
        <source>300米</source>
        <translation>300m</translation>
    </message>
    <message>
        <source>250米</source>
        <translation>250m</translation>
    </message>
    <message>
        <source>200米</source>
        <translation>200m</translation>
    </message>
    <message>
        <source>150米</source>
        <translation>150m</translation>
    </message>
    <message>
        <source>100米</source>
        <translation>100m</translation>
    </message>
    <message>
        <source>50米</source>
        <translation>50m</translation>
    </message>
    <message>
        <source>旧波形</source>
        <translation>Eski dalga biçimi</translation>
    </message>
    <message>
        <source>新波形</source>
        <translation>Yeni dalga biçimi</translation>
    </message>
</context>
<context>
    <name>VzDeviceAdressInputDlg</name>
    <message>
        <source>添加设备</source>
        <translation>Cihaz ekle</translation>
    </message>
    <message>
        <source>端口：</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Onayla</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>İptal</translation>
    </message>
</context>
<context>
    <name>vzReadMeDialog</name>
    <message>
        <source>更新日志</source>
        <translation>Güncelleme günlüğü</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Kapat</translation>
    </message>
</context>
<context>
    <name>vzTestTimeDialog</name>
    <message>
        <source>雷达校时测试</source>
        <translation>Radar zaman senkronizasyon testi</translation>
    </message>
    <message>
        <source>测试</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Durdur</translation>
    </message>
    <message>
        <source>设置/下发</source>
        <translation>Ayarla/Gönder</translation>
    </message>
    <message>
        <source>操作类型</source>
        <translation>İşlem türü</translation>
    </message>
    <message>
        <source>ptp</source>
        <translation>ptp</translation>
    </message>
    <message>
        <source>gps</source>
        <translation>gps</translation>
    </message>
    <message>
        <source>ntp</source>
        <translation>ntp</translation>
    </message>
    <message>
        <source>获取时间、时区</source>
        <translation>Saati ve saat dilimini al</translation>
    </message>
    <message>
        <source>修改系统时间</source>
        <translation>Sistem saatini değiştir</translation>
    </message>
    <message>
        <source>NTP服务器地址</source>
        <translation>NTP sunucu adresi</translation>
    </message>
    <message>
        <source>时间:</source>
        <translation>Zaman:</translation>
    </message>
    <message>
        <source>获取本地时间</source>
        <translation>Yerel saati al</translation>
    </message>
    <message>
        <source>获取间隔:</source>
        <translation>Alma aralığı:</translation>
    </message>
    <message>
        <source>雷达响应</source>
        <translation>Radar yanıtı</translation>
    </message>
    <message>
        <source>时区:</source>
        <translation>Saat dilimi:</translation>
    </message>
    <message>
        <source>错误码:</source>
        <translation>Hata kodu:</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Hata</translation>
    </message>
    <message>
        <source>连接雷达超时</source>
        <translation>Radar bağlantısı zaman aşımı</translation>
    </message>
    <message>
        <source>雷达响应超时</source>
        <translation>Radar yanıt zaman aşımı</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>İpucu</translation>
    </message>
    <message>
        <source>帧类型或命令错误</source>
        <translation>Çerçeve türü veya komut hatası</translation>
    </message>
    <message>
        <source>有效</source>
        <translation>geçerli</translation>
    </message>
    <message>
        <source>无效</source>
        <translation>geçersiz</translation>
    </message>
    <message>
        <source>无错误</source>
        <translation>Hata yok</translation>
    </message>
    <message>
        <source>不支持的操作类型</source>
        <translation>Desteklenmeyen işlem türü</translation>
    </message>
    <message>
        <source>IP校验错误</source>
        <translation>IP doğrulama hatası</translation>
    </message>
</context>
<context>
    <name>vzMaintenanceBoardSingleParamForm</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>运维模块单板参数</source>
        <translation>Bakım modülü kart parametreleri</translation>
    </message>
    <message>
        <source>串口1波特率：</source>
        <translation>Seri port 1 baud hızı:</translation>
    </message>
    <message>
        <source>路口ID：</source>
        <translation>Kavşak kimliği:</translation>
    </message>
    <message>
        <source>继电器1</source>
        <translation>Elektrik rölesi 1</translation>
    </message>
    <message>
        <source>继电器2</source>
        <translation>Elektrik rölesi 2</translation>
    </message>
    <message>
        <source>串口2波特率：</source>
        <translation>Seri port 2 baud hızı:</translation>
    </message>
    <message>
        <source>心跳包频率：</source>
        <translation>Kalp atışı paketi sıklığı:</translation>
    </message>
    <message>
        <source>SIM卡序列号：</source>
        <translation>SIM kart seri numarası:</translation>
    </message>
    <message>
        <source>串口3波特率：</source>
        <translation>Seri port 3 baud hızı:</translation>
    </message>
    <message>
        <source>服务器IP：</source>
        <translation>Sunucu IP:</translation>
    </message>
    <message>
        <source>串口4波特率：</source>
        <translation>Seri port 4 baud hızı:</translation>
    </message>
    <message>
        <source>服务器端口：</source>
        <translation>Sunucu portu:</translation>
    </message>
    <message>
        <source>1200</source>
        <translation>1200</translation>
    </message>
    <message>
        <source>2400</source>
        <translation>2400</translation>
    </message>
    <message>
        <source>4800</source>
        <translation>4800</translation>
    </message>
    <message>
        <source>9600</source>
        <translation>9600</translation>
    </message>
    <message>
        <source>14400</source>
        <translation>14400</translation>
    </message>
    <message>
        <source>19200</source>
        <translation>19200</translation>
    </message>
    <message>
        <source>38400</source>
        <translation>38400</translation>
    </message>
    <message>
        <source>56000</source>
        <translation>56000</translation>
    </message>
    <message>
        <source>57600</source>
        <translation>57600</translation>
    </message>
    <message>
        <source>115200</source>
        <translation>115200</translation>
    </message>
    <message>
        <source>128000</source>
        <translation>128000</translation>
    </message>
    <message>
        <source>256000</source>
        <translation>256000</translation>
    </message>
</context>
<context>
    <name>vzVORTASingleParamForm</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VORTA/ARM单板参数</source>
        <translation>VORTA/ARM kart parametreleri</translation>
    </message>
    <message>
        <source>内网口IP:</source>
        <translation>İç ağ portu IP:</translation>
    </message>
    <message>
        <source>内网口子网掩码:</source>
        <translation>İç ağ portu alt ağ maskesi:</translation>
    </message>
    <message>
        <source>内网口网关:</source>
        <translation>İç ağ portu ağ geçidi:</translation>
    </message>
    <message>
        <source>平台主地址（IP或域名）:</source>
        <translation>Platform ana adresi (IP veya alan adı):</translation>
    </message>
    <message>
        <source>平台主端口:</source>
        <translation>Platform ana portu:</translation>
    </message>
    <message>
        <source>平台备地址（IP或域名）:</source>
        <translation>Platform yedek adresi (IP veya alan adı):</translation>
    </message>
    <message>
        <source>平台备端口:</source>
        <translation>Platform yedek portu:</translation>
    </message>
    <message>
        <source>平台配置服务器地址:</source>
        <translation>Platform yapılandırma sunucusu adresi:</translation>
    </message>
    <message>
        <source>平台配置端口:</source>
        <translation>Platform yapılandırma portu:</translation>
    </message>
    <message>
        <source>算法主地址:</source>
        <translation>Algoritma ana adresi:</translation>
    </message>
    <message>
        <source>算法主端口:</source>
        <translation>Algoritma ana portu:</translation>
    </message>
    <message>
        <source>算法备地址:</source>
        <translation>Algoritma yedek adresi:</translation>
    </message>
    <message>
        <source>算法备端口:</source>
        <translation>Algoritma yedek portu:</translation>
    </message>
    <message>
        <source>时间:</source>
        <translation>Zaman:</translation>
    </message>
    <message>
        <source>同步系统时间</source>
        <translation>Sistem saatini eşitle</translation>
    </message>
    <message>
        <source>ntp时间服务器:</source>
        <translation>NTP sunucusu:</translation>
    </message>
    <message>
        <source>NTP开关</source>
        <translation>NTP anahtarı</translation>
    </message>
    <message>
        <source>故障检测开关</source>
        <translation>Arıza algılama anahtarı</translation>
    </message>
    <message>
        <source>红灯全灭开关</source>
        <translation>Tüm kırmızı ışıklar sönük anahtarı</translation>
    </message>
    <message>
        <source>黄闪模块功能</source>
        <translation>Sarı flaşör modülü işlevi</translation>
    </message>
    <message>
        <source>绿冲突开关</source>
        <translation>Yeşil çakışma anahtarı</translation>
    </message>
    <message>
        <source>红绿冲突开关</source>
        <translation>Kırmızı-yeşil çakışma anahtarı</translation>
    </message>
    <message>
        <source>故障检测方式:</source>
        <translation>Arıza algılama yöntemi:</translation>
    </message>
    <message>
        <source>电压检测</source>
        <translation>Gerilim algılama</translation>
    </message>
    <message>
        <source>电流检测</source>
        <translation>Akım algılama</translation>
    </message>
    <message>
        <source>密码:</source>
        <translation>Parola:</translation>
    </message>
    <message>
        <source>电流阈值:</source>
        <translation>Akım eşiği:</translation>
    </message>
    <message>
        <source>检测器故障次数:</source>
        <translation>Dedektör arıza sayısı:</translation>
    </message>
    <message>
        <source>故障检测次数:</source>
        <translation>Arıza algılama sayısı:</translation>
    </message>
    <message>
        <source>故障动作:</source>
        <translation>Arıza:</translation>
    </message>
    <message>
        <source>降级黄闪</source>
        <translation>Sarı flaşöre düşür</translation>
    </message>
    <message>
        <source>不降级只上报</source>
        <translation>Düşürülmez, yalnızca bildirilir</translation>
    </message>
    <message>
        <source>灯板版本:</source>
        <translation>Lamba kartı sürümü:</translation>
    </message>
    <message>
        <source>红绿冲突检测动作:</source>
        <translation>Kırmızı-yeşil çakışma algılama eylemi:</translation>
    </message>
    <message>
        <source>降级且上报</source>
        <translation>Düşür ve bildir</translation>
    </message>
    <message>
        <source>绿冲突检测动作:</source>
        <translation>Yeşil çakışma algılama eylemi:</translation>
    </message>
    <message>
        <source>绿灯故障检测动作:</source>
        <translation>Yeşil ışık arıza algılama eylemi:</translation>
    </message>
    <message>
        <source>红灯全灭检测动作:</source>
        <translation>Kırmızı ışıkların sönmesi algılama eylemi:</translation>
    </message>
    <message>
        <source>红灯故障检测动作:</source>
        <translation>Kırmızı ışık arıza algılama eylemi:</translation>
    </message>
    <message>
        <source>黄灯故障检测动作:</source>
        <translation>Sarı ışık arıza algılama eylemi:</translation>
    </message>
    <message>
        <source>公交优先的校验位:</source>
        <translation>Otobüs önceliği eşlik biti:</translation>
    </message>
    <message>
        <source>奇校验</source>
        <translation>Tek eşlik</translation>
    </message>
    <message>
        <source>偶校验</source>
        <translation>Çift eşlik</translation>
    </message>
    <message>
        <source>无校验</source>
        <translation>Eşliksiz</translation>
    </message>
    <message>
        <source>公交优先的通信类型:</source>
        <translation>Otobüs önceliği iletişim türü:</translation>
    </message>
    <message>
        <source>IO</source>
        <translation>IO</translation>
    </message>
    <message>
        <source>串口</source>
        <translation>Seri port</translation>
    </message>
    <message>
        <source>网口</source>
        <translation>Ağ portu</translation>
    </message>
    <message>
        <source>公交优先的端口:</source>
        <translation>Otobüs önceliği portu:</translation>
    </message>
    <message>
        <source>公交优先的ip地址:</source>
        <translation>Otobüs önceliği IP adresi:</translation>
    </message>
    <message>
        <source>公交优先的数据位:</source>
        <translation>Otobüs önceliği veri bitleri:</translation>
    </message>
    <message>
        <source>公交优先的串口波特率:</source>
        <translation>Otobüs önceliği seri port baud hızı:</translation>
    </message>
    <message>
        <source>公交优先最大值:</source>
        <translation>Otobüs önceliği en büyük değeri:</translation>
    </message>
    <message>
        <source>保留公交优先的停止位:</source>
        <translation>Otobüs önceliği durma bitleri:</translation>
    </message>
    <message>
        <source>配置延迟生效时间:</source>
        <translation>Yapılandırma gecikmeli geçerlilik süresi:</translation>
    </message>
</context>
<context>
    <name>vzGreenRoadTypeDialog</name>
    <message>
        <source>文件类型选择</source>
        <translation>Dosya türü seçimi</translation>
    </message>
    <message>
        <source>单点配置</source>
        <translation>Tek nokta yapılandırması</translation>
    </message>
    <message>
        <source>绿波配置</source>
        <translation>Yeşil dalga yapılandırması</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Onayla</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>İptal</translation>
    </message>
</context>
<context>
    <name>vzLmRoadConfigVisitorThread</name>
    <message>
        <source>上传车道连接错误</source>
        <translation>Şerit yükleme bağlantı hatası</translation>
    </message>
    <message>
        <source>上传车道等待回复超时</source>
        <translation>Şerit yüklemede yanıt bekleme zaman aşımı</translation>
    </message>
    <message>
        <source>上传车道收到无效回复</source>
        <translation>Şerit yüklemede geçersiz yanıt alındı</translation>
    </message>
    <message>
        <source>正在写入或读取雷达参数,稍后再试</source>
        <translation>Radar parametreleri yazılıyor veya okunuyor, daha sonra tekrar deneyin</translation>
    </message>
    <message>
        <source>上传车道未知错误</source>
        <translation>Şerit yüklemede bilinmeyen hata</translation>
    </message>
    <message>
        <source>下载车道连接错误</source>
        <translation>Şerit indirme bağlantı hatası</translation>
    </message>
    <message>
        <source>下载车道等待数据超时</source>
        <translation>Şerit indirmede veri bekleme zaman aşımı</translation>
    </message>
    <message>
        <source>下载车道收到错误数据包</source>
        <translation>Şerit indirmede hatalı veri paketi alındı</translation>
    </message>
    <message>
        <source>下载车道收到数据包序号错误</source>
        <translation>Şerit indirmede veri paketi sıra numarası hatası</translation>
    </message>
    <message>
        <source>下载车道数据文件大小不匹配</source>
        <translation>Şerit indirmede veri dosyası boyutu uyuşmuyor</translation>
    </message>
    <message>
        <source>下载车道校验错误</source>
        <translation>Şerit indirmede sağlama hatası</translation>
    </message>
    <message>
        <source>下载车道未知错误</source>
        <translation>Şerit indirmede bilinmeyen hata</translation>
    </message>
    <message>
        <source>下载成功，保存失败</source>
        <translation>İndirme başarılı, kaydetme başarısız</translation>
    </message>
    <message>
        <source>加载配置文件错误</source>
        <translation>Yapılandırma dosyası yükleme hatası</translation>
    </message>
</context>
<context>
    <name>vzVortaFileGet</name>
    <message>
        <source>VORTA正常收到文件</source>
        <translation>VORTA dosyayı sorunsuz aldı</translation>
    </message>
    <message>
        <source>产品类型错误</source>
        <translation>Ürün türü hatası</translation>
    </message>
    <message>
        <source>参数类型错误</source>
        <translation>Parametre türü hatası</translation>
    </message>
    <message>
        <source>文件类型错误</source>
        <translation>Dosya türü hatası</translation>
    </message>
    <message>
        <source>校验码错误</source>
        <translation>Doğrulama kodu hatası</translation>
    </message>
    <message>
        <source>配置文件不存在</source>
        <translation>Yapılandırma dosyası mevcut değil</translation>
    </message>
    <message>
        <source>配置文件读取错误</source>
        <translation>Yapılandırma dosyası okuma hatası</translation>
    </message>
    <message>
        <source>文件格式错误</source>
        <translation>Dosya biçimi hatası</translation>
    </message>
    <message>
        <source>未知错误</source>
        <translation>Bilinmeyen hata</translation>
    </message>
    <message>
        <source>单点</source>
        <translation>单点</translation>
    </message>
    <message>
        <source>绿波</source>
        <translation>绿波</translation>
    </message>
    <message>
        <source>下载文件异常/连接雷达异常</source>
        <translation>Dosya indirme hatası/radar bağlantı hatası</translation>
    </message>
    <message>
        <source>下发完成，%1个文件失败</source>
        <translation>Gönderme tamamlandı, %1 dosya başarısız</translation>
    </message>
    <message>
        <source>下发完成</source>
        <translation>Gönderme tamamlandı</translation>
    </message>
    <message>
        <source>获取完成，%1个文件失败</source>
        <translation>Alma tamamlandı, %1 dosya başarısız</translation>
    </message>
    <message>
        <source>获取完成</source>
        <translation>Alma tamamlandı</translation>
    </message>
    <message>
        <source>%1 未找到，请检查后再试</source>
        <translation>%1 bulunamadı, kontrol edip tekrar deneyin</translation>
    </message>
    <message>
        <source>%1 打开失败，请检查后再试</source>
        <translation>%1 açılamadı, kontrol edip tekrar deneyin</translation>
    </message>
    <message>
        <source>%1 文件过大</source>
        <translation>%1 dosyası çok büyük</translation>
    </message>
    <message>
        <source>%1获取失败,分包缺失或乱序</source>
        <translation>%1 alınamadı, parçalar eksik veya sırasız</translation>
    </message>
    <message>
        <source>%1获取失败,错误码:%2</source>
        <translation>%1 alınamadı, hata kodu:%2</translation>
    </message>
    <message>
        <source>%1获取成功</source>
        <translation>%1 başarıyla alındı</translation>
    </message>
    <message>
        <source>%1下发成功</source>
        <translation>%1 başarıyla gönderildi</translation>
    </message>
    <message>
        <source>%1下发失败,错误码:%2</source>
        <translation>%1 gönderilemedi, hata kodu:%2</translation>
    </message>
    <message>
        <source>%1接收成功</source>
        <translation>%1 alımı başarılı</translation>
    </message>
    <message>
        <source>%1保存失败</source>
        <translation>%1 kaydedilemedi</translation>
    </message>
</context>
<context>
    <name>vzCameraParamFormeDialog</name>
    <message>
        <source>摄像机参数</source>
        <translation>Kamera parametreleri</translation>
    </message>
</context>
<context>
    <name>vzCameraShowInfoParamForm</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>摄像机网络参数</source>
        <translation>Kamera ağ parametreleri</translation>
    </message>
    <message>
        <source>处理版类型:</source>
        <translation>İşlem kartı tipi:</translation>
    </message>
    <message>
        <source>分辨率:</source>
        <translation>Çözünürlük:</translation>
    </message>
    <message>
        <source>参数:</source>
        <translation>parametre:</translation>
    </message>
    <message>
        <source>定焦</source>
        <translation>Sabit odak</translation>
    </message>
    <message>
        <source>变焦</source>
        <translation>Zum</translation>
    </message>
    <message>
        <source>sersor类型:</source>
        <translation>Sensör tipi:</translation>
    </message>
    <message>
        <source>变焦距离:</source>
        <translation>Zum mesafesi:</translation>
    </message>
    <message>
        <source>50mm</source>
        <translation>50mm</translation>
    </message>
    <message>
        <source>120mm</source>
        <translation>120mm</translation>
    </message>
    <message>
        <source>命名:</source>
        <translation>Ad:</translation>
    </message>
    <message>
        <source>设备标识:</source>
        <translation>Cihaz tipi:</translation>
    </message>
    <message>
        <source>网关:</source>
        <translation>Ağ geçidi:</translation>
    </message>
    <message>
        <source>子网掩码:</source>
        <translation>Alt ağ maskesi:</translation>
    </message>
    <message>
        <source>IP:</source>
        <translation>IP:</translation>
    </message>
    <message>
        <source>固件版本:</source>
        <translation>Donanım yazılımı sürümü:</translation>
    </message>
    <message>
        <source>软件版本:</source>
        <translation>Yazılım sürümü:</translation>
    </message>
    <message>
        <source>序列号:</source>
        <translation>Seri numarası:</translation>
    </message>
    <message>
        <source>MAC:</source>
        <translation>MAC:</translation>
    </message>
    <message>
        <source>sc450l</source>
        <translation>sc450l</translation>
    </message>
    <message>
        <source>sc800sl</source>
        <translation>sc800sl</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>新升级协议</source>
        <translation>Yeni güncelleme protokolü</translation>
    </message>
    <message>
        <source>升级摄像机</source>
        <translation>Kamerayı güncelle</translation>
    </message>
    <message>
        <source>选择文件</source>
        <translation>Dosya seç</translation>
    </message>
    <message>
        <source>信息</source>
        <translation>Bilgi</translation>
    </message>
    <message>
        <source>请选择升级固件</source>
        <translation>Lütfen donanım yazılımını seçin</translation>
    </message>
    <message>
        <source>读取固件失败</source>
        <translation>Donanım yazılımı okunamadı</translation>
    </message>
    <message>
        <source>文件格式错误</source>
        <translation>Dosya biçimi hatası</translation>
    </message>
    <message>
        <source>设备标识不符，升级失败</source>
        <translation>Cihaz kimliği eşleşmiyor, güncelleme başarısız</translation>
    </message>
    <message>
        <source>升级固件%1</source>
        <translation>Donanım yazılımı güncelleme %1</translation>
    </message>
    <message>
        <source>成功</source>
        <translation>Başarılı</translation>
    </message>
    <message>
        <source>超时</source>
        <translation>Zaman aşımı</translation>
    </message>
</context>
<context>
    <name>vzBatchProcess</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>绑定IP:</source>
        <translation>Bağlanılacak IP:</translation>
    </message>
    <message>
        <source>搜索</source>
        <translation>Ara</translation>
    </message>
    <message>
        <source>导入雷达IP信息</source>
        <translation>Radar IP'lerini içe aktar</translation>
    </message>
    <message>
        <source>升级</source>
        <translation>Yükselt</translation>
    </message>
    <message>
        <source>下载车道</source>
        <translation>Şerit dosyasını indir</translation>
    </message>
    <message>
        <source>上传车道</source>
        <translation>Şerit dosyasını yükle</translation>
    </message>
    <message>
        <source>重启</source>
        <translation>Yeniden başlat</translation>
    </message>
    <message>
        <source>打开雷达SSH</source>
        <translation>SSH'yi aç</translation>
    </message>
    <message>
        <source>关闭雷达SSH</source>
        <translation>SSH'yi kapat</translation>
    </message>
    <message>
        <source>下载VORTA备份</source>
        <translation>VORTA yedeğini indir</translation>
    </message>
    <message>
        <source>下载绿波至电脑</source>
        <translation>Yeşil dalga yapılandırmasını indir</translation>
    </message>
    <message>
        <source>上传绿波至VORTA</source>
        <translation>Yeşil dalga yapılandırmasını yükle</translation>
    </message>
    <message>
        <source>开始处理</source>
        <translation>İşlemi başlat</translation>
    </message>
    <message>
        <source>旧协议升级</source>
        <translation>Eski protokolle yükseltme</translation>
    </message>
    <message>
        <source>新协议升级</source>
        <translation>Yeni protokolle yükseltme</translation>
    </message>
    <message>
        <source>升级固件</source>
        <translation>Donanım yazılımını güncelle</translation>
    </message>
    <message>
        <source>版本文件:</source>
        <translation>Sürüm dosyası:</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>配置端口:</source>
        <translation>Yapılandırma portu:</translation>
    </message>
    <message>
        <source>升级端口:</source>
        <translation>Yükseltme portu:</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>Tümünü seç</translation>
    </message>
    <message>
        <source>IP</source>
        <translation>IP</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>Ad</translation>
    </message>
    <message>
        <source>序列号</source>
        <translation>Seri numarası</translation>
    </message>
    <message>
        <source>设备标识</source>
        <translation>Cihaz tipi</translation>
    </message>
    <message>
        <source>当前版本</source>
        <translation>Geçerli sürüm</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>Durum</translation>
    </message>
    <message>
        <source>版本升级进度</source>
        <translation>Sürüm yükseltme ilerlemesi</translation>
    </message>
    <message>
        <source>选择设备文件</source>
        <translation>Cihaz dosyasını seç</translation>
    </message>
    <message>
        <source>信息</source>
        <translation>Bilgi</translation>
    </message>
    <message>
        <source>读取数据失败</source>
        <translation>Veri okunamadı</translation>
    </message>
    <message>
        <source>获取信息完成</source>
        <translation>Bilgi alma tamamlandı</translation>
    </message>
    <message>
        <source>地址列表超过%1个地址,未导入</source>
        <translation>Adres listesi %1 adresten fazla içeriyor; hiçbiri içe aktarılmadı</translation>
    </message>
    <message>
        <source>固件文件过大,最大%1字节</source>
        <translation>Yazılım dosyası çok büyük: en fazla %1 bayt</translation>
    </message>
    <message>
        <source>选择文件</source>
        <translation>Dosya seç</translation>
    </message>
    <message>
        <source>无有效雷达</source>
        <translation>Geçerli radar yok</translation>
    </message>
    <message>
        <source>请选择升级固件</source>
        <translation>Lütfen donanım yazılımını seçin</translation>
    </message>
    <message>
        <source>读取固件失败</source>
        <translation>Donanım yazılımı okunamadı</translation>
    </message>
    <message>
        <source>文件格式错误</source>
        <translation>Dosya biçimi hatası</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>İpucu</translation>
    </message>
    <message>
        <source>%1设备标识与版本文件设备标识不符,是否继续？</source>
        <translation>%1 Cihaz tanımlayıcısı sürüm dosyasındaki cihaz tanımlayıcısıyla eşleşmiyor. Devam etmek istiyor musunuz?</translation>
    </message>
    <message>
        <source>选择路径</source>
        <translation>Yol seç</translation>
    </message>
    <message>
        <source>正在升级</source>
        <translation>Yükseltiliyor</translation>
    </message>
    <message>
        <source>地址与其他行相同,未处理</source>
        <translation>Adres başka bir satırla aynı, işlenmedi</translation>
    </message>
    <message>
        <source>等待处理</source>
        <translation>Bekliyor</translation>
    </message>
    <message>
        <source>升级固件%1</source>
        <translation>Donanım yazılımı yükseltme %1</translation>
    </message>
    <message>
        <source>成功</source>
        <translation>Başarılı</translation>
    </message>
    <message>
        <source>超时</source>
        <translation>Zaman aşımı</translation>
    </message>
    <message>
        <source>正在上传车道</source>
        <translation>Şerit dosyası yükleniyor</translation>
    </message>
    <message>
        <source>正在下载车道</source>
        <translation>Şerit dosyası indiriliyor</translation>
    </message>
    <message>
        <source>下载车道成功</source>
        <translation>Şerit dosyası başarıyla indirildi</translation>
    </message>
    <message>
        <source>上传车道成功</source>
        <translation>Şerit dosyası başarıyla yüklendi</translation>
    </message>
</context>
</TS>
