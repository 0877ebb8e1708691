<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>MainWindow</name>
    <message>
        <source>澜岳设备配置工具</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>雷达搜索配置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>雷达批量处理</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>绑定IP：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>旧协议</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>新协议</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>新协议支持IPV6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>筛选IP：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>刷新</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>手动添加设备</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>导出参数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>导入参数到雷达</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>加载显示参数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>导出设备信息</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>更新日志</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>网络参数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>网关:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>子网掩码:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>命名:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>固件版本:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>软件版本:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备标识:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MAC:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>序列号:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>目标数据格式:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>协议类型:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IPV6地址:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IPV6子网掩码:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IPV6网关:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>摄像头个数:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>D</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>修改网络参数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>固化网络参数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>制造商标识:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>修改单板参数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>固化单板参数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>摄像头参数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>升级</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>新升级协议</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>快速升级</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>升级单板</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>操作</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>雷达正北方位角:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>雷达滚转角:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>雷达俯仰角:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>雷达经度:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>雷达纬度:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>时间：:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GPS锁定标志</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>获取GPS位置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>旧端口</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>新端口</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打开SSH</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>关闭SSH</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>雷达重启</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备IP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>子网掩码</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>网关</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MAC地址</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>序列号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备标识</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>协议类型</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>目标数据格式</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>固件版本</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>软件版本</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>命名</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TessaroNXK协议</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Orvane协议</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未知：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>目标格式%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>目标数据包0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>目标数据包1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>目标数据包2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>目标数据包3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>目标数据包4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>目标数据包5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>目标数据包6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>目标数据包7</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>目标数据包%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>_客户版</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IPV6 地址无效</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IPV6 网关无效</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IPV4 地址不能为空或 0.0.0.0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IPV4 地址无效：须为其子网内的主机地址，不能是子网的网络地址或广播地址、0.x.x.x 或 224.0.0.0 及以上的地址</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>子网掩码无效：须为连续的 1 后接连续的 0，且不能是 0.0.0.0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>网关无效：须为 0.0.0.0，或 IPV4 地址所在子网内除该地址外的主机地址</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在获取单板参数,请稍后...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>错误</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>获取单板参数失败！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>修改单板参数成功！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>修改单板参数失败！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>_修改摄像机参数版本</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>选择文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>信息</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请选择升级固件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>读取固件失败</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件格式错误</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备标识不符，升级失败</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>升级固件%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>成功</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>失败</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>获取失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>帧类型或命令类型错误!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>锁定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未锁定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正常</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不支持定位</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未搜到星</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不支持姿态获取</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>磁力计未校准</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>连接雷达超时</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>发送失败</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>发送完成</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>选择存储文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打开文件失败</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>写入文件失败</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>导出完成</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存成功!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>参数文件异常!长度</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>是否导入参数？导入参数需要重启雷达，请等待一段时间</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>参数文件异常!校验值异常</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>参数文件异常!长度异常</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>雷达:%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>导入参数成功!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>网络参数导入失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>单板参数导入失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>参数文件的设备类型与所选设备不符!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未读取到所选设备的单板参数!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在导入参数,请等待导入结束!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VzFirmwareUpdaterNew</name>
    <message>
        <source>成功</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>升级数据包反馈--错误有效长度</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>升级数据包反馈--CRC校验错误</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>升级数据包反馈--MD5不一致</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>升级数据包反馈--当前通道的帧序号错误</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>升级文件校验--文件长度异常</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>升级文件校验--内部文件创建异常</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>升级文件校验--内部文件MD5校验失败</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>协议确认反馈--CRC校验错误</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>协议确认反馈--错误有效长度</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>协议确认反馈--MD5不一致</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>协议确认反馈--单帧长度设置异常</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>协议确认反馈--通道个数设置错误</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>协议确认反馈--内部内存错误</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>协议获取反馈--CRC校验错误</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>协议获取反馈--DEV FLAG不一致校验错误</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>协议获取反馈--VER CTL版本不匹配</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>协议获取反馈--错误有效长度</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>协议获取反馈--MD5不一致</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>协议获取反馈--检测到相同文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>协议获取反馈--断点续传</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>协议获取反馈--版本过老</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>升级连接多次断开</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VzRadarManager</name>
    <message>
        <source>修改成功</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>切换成功</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>修改失败</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>修改超时</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>绑定的IP地址不在本机任何网卡上</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VzRadarSearchBase</name>
    <message>
        <source>北</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>东北</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>东</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>东南</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>南</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>西南</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>西</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>西北</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>中</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未定义</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>vzConfigRadar</name>
    <message>
        <source>开始处理</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>停止操作</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>连接雷达超时</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>连接成功</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>发送成功</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>获取参数成功</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>写入参数完成</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>配置参数成功</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>接收配置参数返回:%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>接收配置参数返回超时:%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设置重启成功失败</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>发送失败</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>获取的参数无效</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>配置参数失败</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>雷达正北方位角:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>雷达滚转角:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>雷达俯仰角:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>雷达经度:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>雷达纬度:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>雷达高度:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>雷达水平偏移角度:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>频点:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>时间：:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>yyyy/MM/dd HH:mm:ss</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>对时方式</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>关闭</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NTP对时</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GPS对时</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PTP对时</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>近距离横穿使能</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>频点个数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>同步系统时间</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>检测门限:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CFAR门限:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>距离单元:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>杂波单元数:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>滤波单元数:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>积累周期:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2048</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1024</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>帧率:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>低帧率</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>高帧率</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>遗忘因子(帧):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>天线指向:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>自动扫描</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>左</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>中</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>右</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>雷达自检状态:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>功率:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>跟踪灵敏度:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>杂波图多普勒单元:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>横穿门限:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>周期</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VTUNE1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VTUNE2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>横穿使能</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>雷达校时测试</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>波形模式</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>安装俯仰角</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0.1°</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>安装高度</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0.1m</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CFAR1门限:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CFAR2门限:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AZIM:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DFFT:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>微波板版本:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>默认</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>600米</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>500米</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>400米</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>350米</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>300米</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>250米</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>200米</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>150米</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>100米</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>50米</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>旧波形</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>新波形</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VzDeviceAdressInputDlg</name>
    <message>
        <source>添加设备</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>端口：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取消</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>vzReadMeDialog</name>
    <message>
        <source>更新日志</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>关闭</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>vzTestTimeDialog</name>
    <message>
        <source>雷达校时测试</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>测试</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>停止</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设置/下发</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>操作类型</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ptp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>gps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ntp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>获取时间、时区</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>修改系统时间</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NTP服务器地址</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>时间:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>获取本地时间</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>获取间隔:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>雷达响应</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>时区:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>错误码:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>错误</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>连接雷达超时</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>雷达响应超时</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>帧类型或命令错误</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>有效</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无效</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无错误</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不支持的操作类型</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP校验错误</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>串口1波特率：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>路口ID：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>继电器1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>继电器2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>串口2波特率：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>心跳包频率：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SIM卡序列号：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>串口3波特率：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>服务器IP：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>串口4波特率：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>服务器端口：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1200</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2400</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4800</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>9600</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>14400</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>19200</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>38400</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>56000</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>57600</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>115200</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>128000</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>256000</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>内网口IP:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>内网口子网掩码:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>内网口网关:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>平台主地址（IP或域名）:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>平台主端口:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>平台备地址（IP或域名）:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>平台备端口:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>平台配置服务器地址:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>平台配置端口:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>算法主地址:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>算法主端口:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>算法备地址:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>算法备端口:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>时间:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>同步系统时间</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ntp时间服务器:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NTP开关</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>故障检测开关</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>红灯全灭开关</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>黄闪模块功能</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>绿冲突开关</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>红绿冲突开关</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>故障检测方式:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>电压检测</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>电流检测</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>密码:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>电流阈值:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>检测器故障次数:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>故障检测次数:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>故障动作:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>降级黄闪</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不降级只上报</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>灯板版本:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>红绿冲突检测动作:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>降级且上报</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>绿冲突检测动作:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>绿灯故障检测动作:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>红灯全灭检测动作:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>红灯故障检测动作:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>黄灯故障检测动作:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>公交优先的校验位:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>奇校验</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>偶校验</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无校验</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>公交优先的通信类型:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>串口</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>网口</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>公交优先的端口:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>公交优先的ip地址:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>公交优先的数据位:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>公交优先的串口波特率:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>公交优先最大值:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保留公交优先的停止位:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>配置延迟生效时间:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>vzGreenRoadTypeDialog</name>
    <message>
        <source>文件类型选择</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>单点配置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>绿波配置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取消</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>vzLmRoadConfigVisitorThread</name>
    <message>
        <source>上传车道连接错误</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>上传车道等待回复超时</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>上传车道收到无效回复</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在写入或读取雷达参数,稍后再试</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>上传车道未知错误</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下载车道连接错误</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下载车道等待数据超时</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下载车道收到错误数据包</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下载车道收到数据包序号错误</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下载车道数据文件大小不匹配</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下载车道校验错误</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下载车道未知错误</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下载成功，保存失败</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>加载配置文件错误</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>vzVortaFileGet</name>
    <message>
        <source>VORTA正常收到文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>产品类型错误</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>参数类型错误</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件类型错误</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校验码错误</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>配置文件不存在</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>配置文件读取错误</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件格式错误</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未知错误</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>单点</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>绿波</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下载文件异常/连接雷达异常</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下发完成，%1个文件失败</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下发完成</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>获取完成，%1个文件失败</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>获取完成</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 未找到，请检查后再试</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 打开失败，请检查后再试</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 文件过大</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1获取失败,分包缺失或乱序</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1获取失败,错误码:%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1获取成功</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1下发成功</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1下发失败,错误码:%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1接收成功</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1保存失败</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>vzCameraParamFormeDialog</name>
    <message>
        <source>摄像机参数</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>处理版类型:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>分辨率:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>参数:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>定焦</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>变焦</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sersor类型:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>变焦距离:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>50mm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>120mm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>命名:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备标识:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>网关:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>子网掩码:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>固件版本:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>软件版本:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>序列号:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MAC:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sc450l</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sc800sl</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>新升级协议</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>升级摄像机</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>选择文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>信息</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请选择升级固件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>读取固件失败</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件格式错误</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备标识不符，升级失败</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>升级固件%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>成功</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>超时</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>vzBatchProcess</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>绑定IP:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>搜索</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>导入雷达IP信息</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>升级</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下载车道</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>上传车道</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>重启</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打开雷达SSH</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>关闭雷达SSH</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下载VORTA备份</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下载绿波至电脑</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>上传绿波至VORTA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>开始处理</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>旧协议升级</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>新协议升级</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>升级固件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>版本文件:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>配置端口:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>升级端口:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>全选</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>名称</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>序列号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设备标识</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>当前版本</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>状态</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>版本升级进度</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>选择设备文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>信息</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>读取数据失败</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>获取信息完成</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>地址列表超过%1个地址,未导入</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>固件文件过大,最大%1字节</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>选择文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无有效雷达</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请选择升级固件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>读取固件失败</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件格式错误</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1设备标识与版本文件设备标识不符,是否继续？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>选择路径</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在升级</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>地址与其他行相同,未处理</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>等待处理</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>升级固件%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>成功</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>超时</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在上传车道</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在下载车道</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下载车道成功</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>上传车道成功</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
